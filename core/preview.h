// The small preview in the display settings: the photograph with the badge twisting over it,
// painted on the window thread at every preview timer message.
#pragma once

void PreviewPaint();
void ResetPreview();  // start values again, for a new run in the same process
