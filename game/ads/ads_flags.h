// The advert service's banner flag as the screens read it, until the advert service itself exists.
#pragma once

namespace glim::ads {

/// Set once the first show-banner request ran; screens move their top buttons out of its way.
inline bool Banner_Shown = false;

/// Whether a banner is (or is about to be) shown at the top of the screen.
inline bool bannerShown() {
    return Banner_Shown;
}

}  // namespace glim::ads
