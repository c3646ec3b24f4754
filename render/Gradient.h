// The blue gradient behind the pit: rings from black in the middle to bright blue at the border.
#pragma once

#include <QImage>

// Draws the gradient over the whole of ground, a 32-bit picture, black where no ring lies.
void DrawGradient(QImage& ground);
