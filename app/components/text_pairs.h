// Every pairing of an edition colour with text that the screens draw, by name. A screen takes its
// text or fill colour from its pair, so each reads in all five editions: the test of the pairs
// walks all() for every edition.
#pragma once

#include "components/readable_colour.h"

#include <vector>

namespace wf::pairs {

constexpr double kLarge = ReadableColour::kLargeText;

// White labels on edition fills: the fill takes the readable shade.
inline constexpr TextPair kButton{"button label", Tone::White, Tone::Primary500, ReadableColour::kNormalText, true};
inline constexpr TextPair kAccentButton{"accent button label", Tone::White, Tone::Accent500,
                                        ReadableColour::kNormalText, true};
inline constexpr TextPair kNarrowBar{"narrow app bar title", Tone::White, Tone::Primary700, ReadableColour::kNormalText,
                                     true};
inline constexpr TextPair kNarrowBarSubtitle{"narrow app bar subtitle",   Tone::Accent200, Tone::Primary700,
                                             ReadableColour::kNormalText, false,           &kNarrowBar};
inline constexpr TextPair kWideBar{"wide app bar title", Tone::White, Tone::Primary900, ReadableColour::kNormalText,
                                   true};
inline constexpr TextPair kWideBarSubtitle{"wide app bar subtitle",     Tone::Accent200, Tone::Primary900,
                                           ReadableColour::kNormalText, false,           &kWideBar};
inline constexpr TextPair kBand{"band heading", Tone::White, Tone::Primary800, ReadableColour::kNormalText, true};
// Where the streak sheet's fill starts; StreakDisplay::bestColours() may take a darker one.
inline constexpr TextPair kStreakSheet{"streak sheet text", Tone::White, Tone::Primary700, ReadableColour::kNormalText,
                                       true};

// Edition colours as text on white and on the light fills.
inline constexpr TextPair kPrimaryOnWhite{"primary text on white", Tone::Primary500, Tone::White};
inline constexpr TextPair kPrimaryHeadingOnWhite{"primary heading on white", Tone::Primary500, Tone::White, kLarge};
inline constexpr TextPair kPrimaryIconOnWhite{"primary icon on white", Tone::Primary500, Tone::White, kLarge};
inline constexpr TextPair kPrimaryIconOnLight{"primary icon on primary 50", Tone::Primary500, Tone::Primary50, kLarge};
inline constexpr TextPair kAccentOnWhite{"accent text on white", Tone::Accent500, Tone::White};
inline constexpr TextPair kTertiaryOnWhite{"tertiary text on white", Tone::Tertiary, Tone::White};
inline constexpr TextPair kPrimaryOnCream{"primary text on the cream page", Tone::Primary500, Tone::Cream};
inline constexpr TextPair kPrimaryOnLight{"primary text on primary 50", Tone::Primary500, Tone::Primary50};
inline constexpr TextPair kPrimaryOnPale{"primary text on primary 100", Tone::Primary500, Tone::Primary100};
inline constexpr TextPair kGreyOnLight{"grey text on primary 50", Tone::Grey600, Tone::Primary50};
// The secondary grey of hints, descriptions and dates, on the page grey (and so on white).
inline constexpr TextPair kGreyOnPage{"grey text on the page", Tone::Grey600, Tone::Page};
// A right answer's green mark and greeting, on the page grey (and so on white).
inline constexpr TextPair kCorrectOnPage{"the right answer's green on the page", Tone::Green500, Tone::Page, kLarge};
// The marks on the answered (primary 50) number tiles of a review.
inline constexpr TextPair kCorrectOnLight{"a right mark on primary 50", Tone::Green500, Tone::Primary50, kLarge};
inline constexpr TextPair kWrongOnLight{"a wrong mark on primary 50", Tone::Red500, Tone::Primary50, kLarge};
// A red action icon in the app bar; the same button moves between the narrow bar and the wide
// one, whose fill is darker.
inline constexpr TextPair kDangerOnBar{
    "red action icon on the app bar", Tone::Red600, Tone::Primary700, kLarge, false, &kNarrowBar};
inline constexpr TextPair kRailSelected{"selected rail item", Tone::Primary700, Tone::Primary100};
inline constexpr TextPair kStreakCount{"streak count on primary 50", Tone::Accent600, Tone::Primary50};
inline constexpr TextPair kStreakCountNone{"no streak on primary 50", Tone::Accent200, Tone::Primary50};
inline constexpr TextPair kDrawerName{"edition name in the drawer", Tone::Primary100, Tone::Primary900, kLarge};

inline std::vector<const TextPair*> all() {
  return {&kButton,
          &kAccentButton,
          &kNarrowBar,
          &kNarrowBarSubtitle,
          &kWideBar,
          &kWideBarSubtitle,
          &kBand,
          &kStreakSheet,
          &kPrimaryOnWhite,
          &kPrimaryHeadingOnWhite,
          &kPrimaryIconOnWhite,
          &kPrimaryIconOnLight,
          &kAccentOnWhite,
          &kTertiaryOnWhite,
          &kPrimaryOnCream,
          &kPrimaryOnLight,
          &kPrimaryOnPale,
          &kGreyOnLight,
          &kGreyOnPage,
          &kCorrectOnPage,
          &kCorrectOnLight,
          &kWrongOnLight,
          &kDangerOnBar,
          &kRailSelected,
          &kStreakCount,
          &kStreakCountNone,
          &kDrawerName};
}

}  // namespace wf::pairs
