#pragma once
// Whether a full-screen ad (an interstitial, a rewarded video or a banner's landing page)
// covers the screen now: what plays for the player waits until it is gone.

bool FullScreenAdUp();
