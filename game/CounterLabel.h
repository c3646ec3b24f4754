// A status label that keeps its number in Tag and shows it as its caption.
#pragma once

#include <QLabel>

#include <cstdint>

class TCounterLabel : public QLabel {
public:
    using QLabel::QLabel;
    int32_t Tag = 0;
};
