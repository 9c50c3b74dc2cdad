/*
 * Holds the palette as two macro lists that produce no code until a caller passes in macros of its
 * own. Each row then becomes one call of the passed macro, in written order, so the same table can
 * give declarations, definitions or array entries. The group and member must be used together,
 * because members repeat across groups: SCROLLBAR_THUMB is in StylizedTable, ColorPanel and
 * Onboarding. A group may also be nested, as Onboarding::PLFlow is, so it works as a namespace
 * name but cannot be pasted into an identifier. Rank is independent of row position: ACCENT_PURPLE
 * is the fifth row but has rank 13.
 */
#pragma once

// Every palette colour, in declaration order: the one place that names the constants and gives
// their values. TemplateConstantsV2 and TemplateConstantsV2Default (declarations and definitions),
// the colour editor's tracked constants and the tests' catalogue are expanded from it. A group is
// a namespace inside TemplateConstantsV2 (or TemplateConstantsV2Default); colours are 0xAARRGGBB.
//
//   TRACKED (group, member, start-up colour, rank)   live, and paired up by the colour editor
//   LIVE    (group, member, start-up colour)         live: the theme manager may rewrite it
//   FIXED   (group, member, colour)                  const: never changes
//   DEFAULT (group, member, colour)                  a factory colour, const
//
// A tracked constant's rank is its place in Theme::TrackedPaletteConstants, where the editor takes
// the first constant whose old value matches. Ranks run from 0 without gaps or repeats (the build
// checks it); a new tracked colour takes the next free rank. Start-up values are literals, so no
// member depends on another file's initialisation. RoundedPanel::MOBILE_BACKING_ENABLED, the one
// flag, is declared beside the expansion.
// clang-format off
#define TESSARY_PALETTE_CONSTANTS(TRACKED, LIVE, FIXED) \
    TRACKED (CorePalette,        DARK_BG,                               0xff0a0a0au, 0)   \
    TRACKED (CorePalette,        DARK_BG_RAISED,                        0xff1a1a1au, 1)   \
    TRACKED (CorePalette,        DARK_PURPLE_BLACK,                     0xff0c0213u, 2)   \
    TRACKED (CorePalette,        DARK_NAVY,                             0xff1a1a2eu, 3)   \
    TRACKED (CorePalette,        ACCENT_PURPLE,                         0xff511ce3u, 13)  \
    TRACKED (CorePalette,        ACCENT_PINK,                           0xffc315ffu, 9)   \
    TRACKED (CorePalette,        ACCENT_PINK_LIGHT,                     0xffc916eau, 10)  \
    TRACKED (CorePalette,        PURPLE_MAGENTA,                        0xffaa14f0u, 16)  \
    TRACKED (CorePalette,        PURPLE_MEDIUM,                         0xffa310bdu, 17)  \
    TRACKED (CorePalette,        PURPLE_VARIANT,                        0xff5c1ce3u, 18)  \
    TRACKED (CorePalette,        ACCENT_PINK_WARM,                      0xffc917e9u, 11)  \
    TRACKED (CorePalette,        NEAR_BLACK,                            0xff060010u, 4)   \
    TRACKED (CorePalette,        DARK_CONTROL,                          0xff222222u, 5)   \
    TRACKED (CorePalette,        DARK_ELEMENT,                          0xff2a2a2au, 6)   \
    TRACKED (CorePalette,        DARK_CONTROL_ACTIVE,                   0xff333333u, 7)   \
    TRACKED (CorePalette,        ACCENT_PINK_BRIGHT,                    0xffe519ffu, 12)  \
    TRACKED (CorePalette,        HOVER_PURPLE,                          0xff7030e8u, 14)  \
    TRACKED (CorePalette,        HOVER_PINK,                            0xffd835ffu, 15)  \
    TRACKED (CorePalette,        LEFT_CHANNEL,                          0xff5518ffu, 19)  \
    TRACKED (CorePalette,        RIGHT_CHANNEL,                         0xffff00f4u, 20)  \
    TRACKED (CorePalette,        WAVEFORM_PURPLE,                       0xff6a0bf2u, 21)  \
    TRACKED (CorePalette,        WAVEFORM_PINK,                         0xffd00ff2u, 22)  \
    TRACKED (CorePalette,        MATERIAL_GREEN,                        0xff4caf50u, 24)  \
    LIVE    (CorePalette,        TRACK_GRAY,                            0xff999999u)      \
    TRACKED (CorePalette,        SUCCESS_GREEN,                         0xff008000u, 25)  \
    TRACKED (CorePalette,        CLIPPING_RED,                          0xffd9204cu, 23)  \
    TRACKED (CorePalette,        DARK_PURPLE_PILL,                      0xff241031u, 8)   \
    LIVE    (CorePalette,        GRADIENT_PINK_START,                   0xd9c315ffu)      \
    LIVE    (CorePalette,        GRADIENT_PINK_END,                     0xbfe519ffu)      \
    FIXED   (WhiteAlpha,         A02,                                   0x05ffffffu)      \
    FIXED   (WhiteAlpha,         A04,                                   0x0affffffu)      \
    FIXED   (WhiteAlpha,         A05,                                   0x0dffffffu)      \
    FIXED   (WhiteAlpha,         A06,                                   0x0fffffffu)      \
    FIXED   (WhiteAlpha,         A08,                                   0x15ffffffu)      \
    FIXED   (WhiteAlpha,         A10,                                   0x1affffffu)      \
    FIXED   (WhiteAlpha,         A12,                                   0x20ffffffu)      \
    FIXED   (WhiteAlpha,         A15,                                   0x25ffffffu)      \
    FIXED   (WhiteAlpha,         A19,                                   0x30ffffffu)      \
    FIXED   (WhiteAlpha,         A25,                                   0x40ffffffu)      \
    FIXED   (WhiteAlpha,         A30,                                   0x4dffffffu)      \
    FIXED   (WhiteAlpha,         A33,                                   0x55ffffffu)      \
    FIXED   (WhiteAlpha,         A37,                                   0x60ffffffu)      \
    FIXED   (WhiteAlpha,         A40,                                   0x66ffffffu)      \
    FIXED   (WhiteAlpha,         A50,                                   0x80ffffffu)      \
    FIXED   (WhiteAlpha,         A67,                                   0xaaffffffu)      \
    FIXED   (WhiteAlpha,         A80,                                   0xccffffffu)      \
    FIXED   (WhiteAlpha,         A85,                                   0xd9ffffffu)      \
    FIXED   (BlackAlpha,         A18,                                   0x2e000000u)      \
    FIXED   (BlackAlpha,         A20,                                   0x33000000u)      \
    FIXED   (BlackAlpha,         A25,                                   0x40000000u)      \
    FIXED   (BlackAlpha,         A33,                                   0x55000000u)      \
    FIXED   (BlackAlpha,         A40,                                   0x66000000u)      \
    FIXED   (BlackAlpha,         A81,                                   0xd0000000u)      \
    FIXED   (BlackAlpha,         A85,                                   0xd9000000u)      \
    TRACKED (MasterTint,         BACKGROUND_COLOR_1,                    0xff4e198eu, 26)  \
    TRACKED (MasterTint,         BACKGROUND_COLOR_2,                    0xff3f1e4fu, 27)  \
    TRACKED (MasterTint,         BORDER_ACCENT_1,                       0xff7f39d0u, 28)  \
    TRACKED (MasterTint,         BORDER_ACCENT_2,                       0xff6b1ae5u, 29)  \
    FIXED   (MasterTint,         BORDER_NEUTRAL_1,                      0xffdcdcdcu)      \
    FIXED   (MasterTint,         BORDER_NEUTRAL_2,                      0xff747474u)      \
    TRACKED (Text,               PRIMARY,                               0xffffffffu, 52)  \
    TRACKED (Text,               SECONDARY,                             0xffd3d3d3u, 53)  \
    TRACKED (Text,               HINT,                                  0x99ffffffu, 54)  \
    TRACKED (Text,               LABEL,                                 0xffe0e0e0u, 55)  \
    FIXED   (Text,               PLACEHOLDER,                           0xff808080u)      \
    FIXED   (Text,               HEADER_GRAY,                           0xff8b8b8bu)      \
    FIXED   (Text,               DISABLED,                              0x80ffffffu)      \
    FIXED   (Text,               SEPARATOR_DARK,                        0x33000000u)      \
    FIXED   (Text,               SEPARATOR_LIGHT,                       0x66ffffffu)      \
    FIXED   (Text,               COMBOBOX_BACKGROUND,                   0x00000000u)      \
    TRACKED (Status,             ACTIVE,                                0xffc315ffu, 142) \
    LIVE    (Status,             INFO,                                  0xff511ce3u)      \
    LIVE    (Status,             ATTENTION,                             0xffc315ffu)      \
    LIVE    (Status,             WARNING,                               0xffffa500u)      \
    LIVE    (Status,             DANGER,                                0xffff0000u)      \
    LIVE    (Status,             SUCCESS,                               0xff008000u)      \
    LIVE    (Status,             AUTH_OK,                               0xff4caf50u)      \
    FIXED   (Status,             LINK_BLUE,                             0xff4a90e2u)      \
    FIXED   (Status,             DIAGNOSTIC,                            0xffff00ffu)      \
    TRACKED (RoundedPanel,       DEFAULT_BACKGROUND,                    0xff0a0a0au, 30)  \
    TRACKED (RoundedPanel,       BG_GRADIENT_1,                         0x574e198eu, 31)  \
    TRACKED (RoundedPanel,       BG_GRADIENT_2,                         0x7a3f1e4fu, 32)  \
    TRACKED (RoundedPanel,       BORDER_GRADIENT_1,                     0x857f39d0u, 33)  \
    TRACKED (RoundedPanel,       BORDER_GRADIENT_2,                     0x99dcdcdcu, 34)  \
    TRACKED (RoundedPanel,       BORDER_GRADIENT_3,                     0xb2747474u, 35)  \
    TRACKED (RoundedPanel,       BORDER_GRADIENT_4,                     0xf56b1ae5u, 36)  \
    TRACKED (RoundedPanel,       BACK_PANEL,                            0xff0a0a0au, 37)  \
    TRACKED (RoundedPanel,       BACK_PANEL_RADIAL_1,                   0xff1a1a1au, 38)  \
    TRACKED (RoundedPanel,       BACK_PANEL_RADIAL_2,                   0xff0a0a0au, 39)  \
    TRACKED (RoundedPanel,       FILL_1,                                0xff1a1a1au, 40)  \
    TRACKED (RoundedPanel,       FILL_2,                                0xff0a0a0au, 41)  \
    LIVE    (RoundedPanel,       HERO_PNG_LIGHT_THEME_SUBTLE_FILL_1,    0x574e198eu)      \
    LIVE    (RoundedPanel,       HERO_PNG_LIGHT_THEME_SUBTLE_FILL_2,    0x7a3f1e4fu)      \
    TRACKED (RoundedPanel,       NESTED_CARD_FILL_1,                    0xff1a1a1au, 299) \
    TRACKED (RoundedPanel,       NESTED_CARD_FILL_2,                    0xff0a0a0au, 300) \
    TRACKED (RoundedPanel,       INSET_SECTION_FILL_1,                  0x14ffffffu, 301) \
    TRACKED (RoundedPanel,       INSET_SECTION_FILL_2,                  0x0dffffffu, 302) \
    TRACKED (RoundedPanel,       MOBILE_BACKING_BASE_FILL_1,            0xad4e198eu, 42)  \
    TRACKED (RoundedPanel,       MOBILE_BACKING_BASE_FILL_2,            0xad3f1e4fu, 43)  \
    TRACKED (RoundedPanel,       MOBILE_BACKING_BASE_BORDER,            0x57ffffffu, 44)  \
    TRACKED (RoundedPanel,       MOBILE_BACKING_STACKED_FILL_1,         0xb84e198eu, 45)  \
    TRACKED (RoundedPanel,       MOBILE_BACKING_STACKED_FILL_2,         0xb83f1e4fu, 46)  \
    TRACKED (RoundedPanel,       MOBILE_BACKING_STACKED_BORDER,         0x7affffffu, 47)  \
    TRACKED (RoundedPanel,       MOBILE_BACKING_FILL,                   0xad4e198eu, 48)  \
    TRACKED (RoundedPanel,       MOBILE_BACKING_GLOW_1,                 0xad4e198eu, 49)  \
    TRACKED (RoundedPanel,       MOBILE_BACKING_GLOW_2,                 0xad3f1e4fu, 50)  \
    TRACKED (RoundedPanel,       MOBILE_BACKING_BORDER,                 0x57ffffffu, 51)  \
    FIXED   (RoundedPanel,       DEFAULT_BORDER,                        0xff555555u)      \
    FIXED   (FrostedGlass,       BORDER_COLOR,                          0xffffffffu)      \
    FIXED   (FrostedGlass,       TINT_DEFAULT,                          0x66000000u)      \
    FIXED   (FrostedGlass,       FALLBACK_BG,                           0xff0a0a0au)      \
    TRACKED (Button,             DARK_FILL,                             0xff0c0213u, 56)  \
    TRACKED (Button,             PINK_GRADIENT_1,                       0xd9c315ffu, 57)  \
    TRACKED (Button,             PINK_GRADIENT_2,                       0xbfe519ffu, 58)  \
    TRACKED (Button,             HOVER_FILL_1,                          0xbfc315ffu, 59)  \
    TRACKED (Button,             HOVER_FILL_2,                          0xa6e519ffu, 60)  \
    TRACKED (Button,             NESTED_HOVER_FILL_1,                   0x80c315ffu, 61)  \
    TRACKED (Button,             NESTED_HOVER_FILL_2,                   0x66e519ffu, 62)  \
    TRACKED (Button,             BORDER_NORMAL_1,                       0xff511ce3u, 63)  \
    TRACKED (Button,             BORDER_NORMAL_2,                       0xffc315ffu, 64)  \
    TRACKED (Button,             BORDER_ACTIVE_1,                       0xffa310bdu, 65)  \
    TRACKED (Button,             BORDER_ACTIVE_2,                       0xff5c1ce3u, 66)  \
    TRACKED (Button,             BORDER_HOVER_1,                        0xff7030e8u, 67)  \
    TRACKED (Button,             BORDER_HOVER_2,                        0xffd835ffu, 68)  \
    TRACKED (Button,             TEXT_NORMAL,                           0xffffffffu, 69)  \
    TRACKED (Button,             TEXT_PINK,                             0xffc315ffu, 70)  \
    TRACKED (Button,             ICON_COLOR,                            0xffffffffu, 71)  \
    TRACKED (Button,             CIRCULAR_ACTIVE_1,                     0xe6c315ffu, 72)  \
    TRACKED (Button,             CIRCULAR_ACTIVE_2,                     0xe6c917e9u, 73)  \
    TRACKED (Button,             CIRCULAR_HOVER_1,                      0x66c315ffu, 74)  \
    TRACKED (Button,             CIRCULAR_HOVER_2,                      0x66c917e9u, 75)  \
    TRACKED (Button,             DARK_FILL_DIM,                         0xcc0c0213u, 76)  \
    TRACKED (Button,             GLASS_OFF_TEXT,                        0xd9ffffffu, 79)  \
    TRACKED (Button,             GLASS_HOVER_TEXT,                      0xffffffffu, 80)  \
    TRACKED (Button,             GLASS_ACTIVE_FILL_1,                   0x80d00ff2u, 77)  \
    TRACKED (Button,             GLASS_ACTIVE_FILL_2,                   0x806a0bf2u, 78)  \
    TRACKED (Button,             GLASS_ACTIVE_TEXT,                     0xffffffffu, 81)  \
    FIXED   (Button,             PRESSED_OVERLAY,                       0x33000000u)      \
    FIXED   (Button,             HOVER_OVERLAY,                         0x1affffffu)      \
    FIXED   (Button,             TRANSPARENT_BG,                        0x00000000u)      \
    FIXED   (Button,             GLASS_OFF_FILL,                        0xb20c0213u)      \
    FIXED   (Button,             GLASS_HOVER_FILL,                      0x14ffffffu)      \
    TRACKED (Slider,             TRACK_BACKGROUND,                      0x4c999999u, 87)  \
    TRACKED (Slider,             BIPOLAR_CENTER_LINE,                   0x66ffffffu, 89)  \
    TRACKED (Slider,             BIPOLAR_NEGATIVE_FILL_1,               0xd95518ffu, 88)  \
    TRACKED (Slider,             BIPOLAR_NEGATIVE_FILL_2,               0x8c5518ffu, 90)  \
    TRACKED (Slider,             VALUE_TEXT,                            0xffffffffu, 91)  \
    TRACKED (Slider,             VALUE_BACKGROUND,                      0x00000000u, 92)  \
    TRACKED (Slider,             LABEL_COLOR,                           0xffe0e0e0u, 93)  \
    TRACKED (Slider,             BACKGROUND_COLOR,                      0xff1a1a1au, 94)  \
    TRACKED (Slider,             EDITOR_TEXT,                           0xffffffffu, 95)  \
    TRACKED (Slider,             EDITOR_BACKGROUND,                     0x00000000u, 96)  \
    TRACKED (Slider,             EDITOR_OUTLINE,                        0x00000000u, 97)  \
    TRACKED (Slider,             MINI_TRACK_BG,                         0xff2a2a2au, 98)  \
    TRACKED (Slider,             MINI_FILL,                             0xb2c315ffu, 99)  \
    TRACKED (Slider,             MINI_THUMB_INNER,                      0xffc315ffu, 100) \
    TRACKED (RotaryKnob,         ARC_FILL,                              0xd9c315ffu, 82)  \
    TRACKED (RotaryKnob,         ARC_FILL_NEGATIVE,                     0xd95518ffu, 83)  \
    TRACKED (RotaryKnob,         TICK_MARKER,                           0xff060010u, 84)  \
    TRACKED (RotaryKnob,         VALUE_TEXT,                            0xffffffffu, 85)  \
    TRACKED (RotaryKnob,         LABEL_TEXT,                            0xffffffffu, 86)  \
    FIXED   (RotaryKnob,         ARC_TRACK,                             0x4c999999u)      \
    FIXED   (RotaryKnob,         VALUE_BACKGROUND,                      0x00000000u)      \
    FIXED   (RotaryKnob,         VALUE_OUTLINE,                         0x00000000u)      \
    FIXED   (RotaryKnob,         LABEL_BACKGROUND,                      0x00000000u)      \
    TRACKED (Dropdown,           POPUP_BG,                              0xff060010u, 127) \
    TRACKED (Dropdown,           ITEM_BG,                               0x8c060010u, 128) \
    TRACKED (Dropdown,           ITEM_HIGHLIGHT,                        0xffc315ffu, 129) \
    TRACKED (Dropdown,           SEPARATOR_DARK,                        0x33000000u, 130) \
    TRACKED (Dropdown,           SEPARATOR_LIGHT,                       0x66ffffffu, 131) \
    TRACKED (Dropdown,           TEXT,                                  0xffffffffu, 132) \
    TRACKED (Dropdown,           TEXT_DISABLED_ALPHA,                   0x80ffffffu, 133) \
    TRACKED (Dropdown,           ARROW,                                 0xffffffffu, 134) \
    TRACKED (Dropdown,           COMBO_BG,                              0x00000000u, 135) \
    TRACKED (Dropdown,           COMBO_OUTLINE,                         0x00000000u, 136) \
    TRACKED (Dropdown,           COMBO_BUTTON,                          0x00000000u, 137) \
    TRACKED (Dropdown,           POPUP_MENU_BG,                         0xff1e2b45u, 138) \
    TRACKED (Dropdown,           TRANSPARENT_FILL,                      0x66241031u, 139) \
    TRACKED (Dropdown,           TRANSPARENT_OUTLINE,                   0x4cffffffu, 140) \
    TRACKED (Dropdown,           LABEL_COLOR,                           0xffe0e0e0u, 141) \
    TRACKED (DialogOverlay,      BACKGROUND,                            0xff000000u, 110) \
    TRACKED (DialogOverlay,      BORDER_1,                              0xff511ce3u, 111) \
    TRACKED (DialogOverlay,      BORDER_2,                              0xffaa14f0u, 112) \
    TRACKED (DialogOverlay,      BORDER_3,                              0xffc916eau, 113) \
    TRACKED (DialogOverlay,      RADIAL_CENTER,                         0x30aa14f0u, 114) \
    TRACKED (DialogOverlay,      RADIAL_EDGE,                           0x00aa14f0u, 115) \
    TRACKED (DialogOverlay,      PILL_FILL,                             0xff0c0213u, 116) \
    TRACKED (DialogOverlay,      PILL_BORDER_1,                         0xff511ce3u, 117) \
    TRACKED (DialogOverlay,      PILL_BORDER_2,                         0xffc916eau, 118) \
    TRACKED (DialogOverlay,      FIELD_BG,                              0xff1a1a1au, 119) \
    TRACKED (DialogOverlay,      FIELD_OUTLINE,                         0xff511ce3u, 120) \
    TRACKED (DialogOverlay,      FIELD_FOCUSED,                         0xffc916eau, 121) \
    TRACKED (DialogOverlay,      PILL_FIELD_BG,                         0xff241031u, 122) \
    TRACKED (DialogOverlay,      POPUP_BG,                              0xff060010u, 123) \
    TRACKED (DialogOverlay,      COMBO_FILL,                            0xff0c0213u, 124) \
    FIXED   (DialogOverlay,      POPUP_HEADER_TEXT,                     0xff8b8b8bu)      \
    FIXED   (DialogOverlay,      POPUP_SEPARATOR,                       0x33ffffffu)      \
    FIXED   (DialogOverlay,      COMBO_HOVER_BORDER_1,                  0xd9c315ffu)      \
    FIXED   (DialogOverlay,      COMBO_HOVER_BORDER_2,                  0xd9511ce3u)      \
    FIXED   (DialogOverlay,      SEARCH_PLACEHOLDER,                    0x60ffffffu)      \
    FIXED   (DialogOverlay,      COMBO_ARROW,                           0xffc315ffu)      \
    FIXED   (DialogOverlay,      COMBO_BORDER_1,                        0xff511ce3u)      \
    FIXED   (DialogOverlay,      COMBO_BORDER_2,                        0xffc315ffu)      \
    TRACKED (StylizedTable,      DEFAULT_BG,                            0x1a0c0213u, 363) \
    TRACKED (StylizedTable,      LIGHT_ACCENT,                          0xb3c315ffu, 364) \
    TRACKED (StylizedTable,      DARK_ACCENT,                           0x4dc315ffu, 365) \
    TRACKED (StylizedTable,      BORDER_START,                          0xff511ce3u, 366) \
    TRACKED (StylizedTable,      BORDER_END,                            0xffc315ffu, 367) \
    TRACKED (StylizedTable,      TEXT,                                  0xffffffffu, 368) \
    TRACKED (StylizedTable,      SCROLLBAR_THUMB,                       0xffc315ffu, 369) \
    TRACKED (ColorPanel,         SCROLLBAR_THUMB,                       0xffc315ffu, 370) \
    TRACKED (ColorPanel,         SCROLLBAR_TRACK,                       0x14ffffffu, 371) \
    TRACKED (ColorPanel,         SCROLLBAR_BG,                          0x00000000u, 372) \
    LIVE    (Auth,               PILL_EDITOR_OUTLINE,                   0xb2ffffffu)      \
    FIXED   (Auth,               DIVIDER,                               0x26ffffffu)      \
    FIXED   (Auth,               CLOSE_BTN_BG,                          0x33000000u)      \
    FIXED   (Auth,               CLOSE_BTN_BG_HOVER,                    0x55000000u)      \
    TRACKED (Browser,            SEARCH_BG,                             0xff1e1e1eu, 330) \
    TRACKED (Browser,            SEARCH_OUTLINE,                        0xff4e198eu, 331) \
    TRACKED (Browser,            SEARCH_FOCUSED_OUTLINE,                0xbfc315ffu, 332) \
    TRACKED (Browser,            ROW_CATEGORY_BG,                       0xff2a1a3au, 333) \
    TRACKED (Browser,            ROW_CATEGORY_BORDER,                   0xff4a3a6au, 334) \
    TRACKED (Browser,            ROW_SELECTED,                          0xff6a4a8au, 335) \
    TRACKED (Browser,            ROW_EVEN,                              0xff1a0a2au, 336) \
    TRACKED (Browser,            ROW_ODD,                               0xff2a1a3au, 337) \
    TRACKED (Browser,            ROW_SELECTED_ALT,                      0x804e198eu, 338) \
    TRACKED (Browser,            ROW_EVEN_ALT,                          0x33000000u, 339) \
    TRACKED (Browser,            ROW_ODD_ALT,                           0x66000000u, 340) \
    TRACKED (Browser,            TEXT_PRODUCT,                          0xffc315ffu, 341) \
    TRACKED (Browser,            TEXT_CATEGORY,                         0xffaa88ddu, 342) \
    TRACKED (Browser,            TEXT_PRESET,                           0xffeeeeffu, 343) \
    TRACKED (Browser,            TEXT_SOURCE_FACTORY,                   0xffaa88ddu, 344) \
    TRACKED (Browser,            TEXT_SOURCE_USER,                      0xff88ddaau, 345) \
    FIXED   (Browser,            POPUP_BG,                              0xff0c0213u)      \
    FIXED   (Browser,            POPUP_HIGHLIGHT,                       0xffc315ffu)      \
    FIXED   (Browser,            POPUP_BORDER_END,                      0xffc315ffu)      \
    FIXED   (Browser,            POPUP_BORDER_START,                    0xff511ce3u)      \
    FIXED   (Browser,            SEPARATOR_DARK,                        0x33000000u)      \
    FIXED   (Browser,            SEPARATOR_LIGHT,                       0x66ffffffu)      \
    TRACKED (BrowserOverlay,     OVERLAY_BACKGROUND,                    0x40000000u, 346) \
    TRACKED (BrowserOverlay,     PANEL_FILL,                            0xff0c0213u, 347) \
    TRACKED (BrowserOverlay,     TABLE_PANEL_BACKGROUND,                0x99000000u, 348) \
    TRACKED (BrowserOverlay,     TABLE_PANEL_BORDER,                    0xff650074u, 349) \
    TRACKED (BrowserOverlay,     ROW_SELECTED,                          0xff6a4a8au, 350) \
    TRACKED (BrowserOverlay,     ROW_EVEN,                              0xff1a0a2au, 351) \
    TRACKED (BrowserOverlay,     ROW_ODD,                               0xff2a1a3au, 352) \
    TRACKED (BrowserOverlay,     ROW_SELECTED_ALT,                      0x804e198eu, 353) \
    TRACKED (BrowserOverlay,     ROW_EVEN_ALT,                          0x33000000u, 354) \
    TRACKED (BrowserOverlay,     ROW_ODD_ALT,                           0x66000000u, 355) \
    LIVE    (GraphPalette,       DEEP_PURPLE,                           0xff5b15b6u)      \
    LIVE    (GraphPalette,       DARK_ORCHID,                           0xff9932ccu)      \
    LIVE    (GraphPalette,       ORCHID,                                0xffda70d6u)      \
    LIVE    (GraphPalette,       HOT_PINK,                              0xfff702f6u)      \
    LIVE    (GraphPalette,       BRIGHT_PURPLE,                         0xff9611ffu)      \
    LIVE    (GraphPalette,       MUTED_PURPLE,                          0xff5d2ea9u)      \
    LIVE    (GraphPalette,       DARK_MAGENTA,                          0xff650074u)      \
    LIVE    (GraphPalette,       ENDPOINT_BLUE,                         0xff3a7ceau)      \
    TRACKED (GraphPalette,       PLOT_DARK,                             0xff040008u, 143) \
    LIVE    (GraphPalette,       BORDER_GRAY,                           0xff666666u)      \
    FIXED   (GraphPalette,       GRID_GRAY,                             0xff535353u)      \
    FIXED   (GraphPalette,       REF_DARK,                              0xff555555u)      \
    TRACKED (Graph,              PLOT_BACKGROUND,                       0xff040008u, 144) \
    LIVE    (Graph,              GRID_LINE,                             0xff535353u)      \
    LIVE    (Graph,              AXIS_LABEL,                            0xffffffffu)      \
    LIVE    (Graph,              HOVER_HIGHLIGHT,                       0xffffffffu)      \
    LIVE    (Graph,              HOVER_BORDER,                          0xffffffffu)      \
    LIVE    (Graph,              LEFT_CHANNEL,                          0xff5518ffu)      \
    LIVE    (Graph,              RIGHT_CHANNEL,                         0xffff00f4u)      \
    LIVE    (Graph,              INPUT_WAVEFORM,                        0xff9611ffu)      \
    LIVE    (Graph,              INPUT_WAVEFORM_GRADIENT,               0xff5d2ea9u)      \
    LIVE    (Graph,              OUTPUT_WAVEFORM,                       0xff6a0bf2u)      \
    LIVE    (Graph,              OUTPUT_WAVEFORM_LINE,                  0xff5518ffu)      \
    LIVE    (Graph,              GR_COLOR,                              0xffd00ff2u)      \
    LIVE    (Graph,              GR_LINE,                               0xffff00f4u)      \
    LIVE    (Graph,              WAVEFORM_OVERLAY_BG,                   0xff060010u)      \
    TRACKED (Graph,              ATMOSPHERIC_BASE,                      0xff040008u, 145) \
    TRACKED (Graph,              FFT_STEREO,                            0xff5b15b6u, 208) \
    TRACKED (Graph,              FFT_LEFT,                              0xff9932ccu, 209) \
    TRACKED (Graph,              FFT_RIGHT,                             0xffda70d6u, 210) \
    TRACKED (Graph,              FFT_MID,                               0xffc315ffu, 211) \
    TRACKED (Graph,              FFT_SIDES,                             0xfff702f6u, 212) \
    TRACKED (Graph,              CURVE_COLOR,                           0xffc315ffu, 213) \
    TRACKED (Graph,              DRIVE_POINT_0,                         0xff3a7ceau, 214) \
    TRACKED (Graph,              DRIVE_POINT_1,                         0xff5b15b6u, 215) \
    TRACKED (Graph,              DRIVE_POINT_2,                         0xff9932ccu, 216) \
    TRACKED (Graph,              DRIVE_POINT_3,                         0xffda70d6u, 217) \
    TRACKED (Graph,              DRIVE_POINT_4,                         0xffc315ffu, 218) \
    TRACKED (Graph,              DRIVE_POINT_5,                         0xff3a7ceau, 219) \
    TRACKED (Graph,              VECTORSCOPE_POINT,                     0xff5b15b6u, 197) \
    LIVE    (Graph,              VECTORSCOPE_GRID,                      0xff555555u)      \
    TRACKED (Graph,              POLAR_ACCENT,                          0xffc315ffu, 198) \
    LIVE    (Graph,              POLAR_OUT_OF_PHASE,                    0xffc315ffu)      \
    TRACKED (Graph,              PILL_BUTTON_BORDER,                    0xff999999u, 200) \
    TRACKED (Graph,              PILL_BUTTON_TEXT_ON,                   0xffc315ffu, 199) \
    TRACKED (Graph,              PILL_POPUP_BG,                         0xff000000u, 201) \
    TRACKED (Graph,              PILL_POPUP_HIGHLIGHT,                  0xff999999u, 202) \
    FIXED   (Graph,              ZERO_LINE,                             0xff888888u)      \
    FIXED   (Graph,              ZERO_LINE_SECONDARY,                   0xff555555u)      \
    FIXED   (Graph,              WAVEFORM_OVERLAY_BORDER,               0xff650074u)      \
    TRACKED (Meter,              GRADIENT_PURPLE,                       0xff6a0bf2u, 224) \
    TRACKED (Meter,              GRADIENT_MID,                          0xff5553a4u, 225) \
    TRACKED (Meter,              GRADIENT_PINK,                         0xffd00ff2u, 226) \
    LIVE    (Meter,              TEXT_POSITIVE,                         0xe6d9204cu)      \
    TRACKED (Meter,              SECTION_BG,                            0xff060010u, 227) \
    TRACKED (Meter,              WINDOW_OVERLAY,                        0xff000000u, 228) \
    LIVE    (Meter,              SLIDER_THUMB,                          0xffffff00u)      \
    LIVE    (Meter,              SLIDER_TRACK,                          0xff555555u)      \
    LIVE    (Meter,              LOUDNESS_LABEL,                        0xff808080u)      \
    LIVE    (Meter,              TEXT_HIDDEN,                           0x00000000u)      \
    TRACKED (WindowMeter,        POLARITY_GRID,                         0xff555555u, 203) \
    TRACKED (WindowMeter,        POLARITY_LABEL,                        0xffd3d3d3u, 204) \
    TRACKED (WindowMeter,        POLARITY_INDICATOR,                    0xff5b15b6u, 205) \
    TRACKED (WindowMeter,        BALANCE_GRID,                          0xff555555u, 206) \
    TRACKED (WindowMeter,        BALANCE_INDICATOR,                     0xff5b15b6u, 207) \
    FIXED   (WindowContainer,    OVERLAY_BG,                            0x40000000u)      \
    FIXED   (WindowContainer,    CONTROL_LABEL,                         0xffffffffu)      \
    FIXED   (Transport,          ICON_SVG_SOURCE,                       0xff000000u)      \
    TRACKED (AudioPlayer,        FROSTED_TINT,                          0x44000000u, 101) \
    TRACKED (AudioPlayer,        NOW_PLAYING_TEXT_PRIMARY,              0xf2ffffffu, 102) \
    TRACKED (AudioPlayer,        NOW_PLAYING_TEXT_SECONDARY,            0xa6ffffffu, 103) \
    TRACKED (AudioPlayer,        NOW_PLAYING_THUMBNAIL_FILL,            0x20ffffffu, 104) \
    TRACKED (AudioPlayer,        NOW_PLAYING_THUMBNAIL_BORDER,          0x60ffffffu, 105) \
    TRACKED (AudioPlayer,        NOW_PLAYING_THUMBNAIL_ICON,            0x80ffffffu, 106) \
    TRACKED (AudioPlayer,        TRACK_PROGRESS_BACKGROUND,             0x30ffffffu, 107) \
    TRACKED (AudioPlayer,        TRACK_PROGRESS_FILL_1,                 0xd9c315ffu, 108) \
    TRACKED (AudioPlayer,        TRACK_PROGRESS_FILL_2,                 0xbfe519ffu, 109) \
    TRACKED (AdaptTimeline,      TRACE_DRIVE,                           0xffc315ffu, 146) \
    TRACKED (AdaptTimeline,      TRACE_VELOCITY,                        0xff00bfffu, 147) \
    TRACKED (AdaptTimeline,      TRACE_GR,                              0xffd00ff2u, 148) \
    TRACKED (AdaptTimeline,      TRACE_CREST,                           0xffc916eau, 149) \
    TRACKED (AdaptTimeline,      TRACE_LUFS,                            0xff6bcb77u, 150) \
    TRACKED (AdaptTimeline,      TRACE_CONTENT,                         0xffff8844u, 151) \
    TRACKED (AdaptTimeline,      TRACE_ALERT,                           0xffff6b6bu, 152) \
    TRACKED (AdaptTimeline,      TRACE_SHADOW,                          0xff00e5ffu, 153) \
    TRACKED (AdaptTimeline,      TRACE_INPUT_LUFS,                      0xff9611ffu, 154) \
    TRACKED (AdaptTimeline,      TRACE_OUTPUT_LUFS,                     0xffda70d6u, 155) \
    TRACKED (AdaptTimeline,      TRACE_LANE_A_RMS,                      0xff5518ffu, 156) \
    TRACKED (AdaptTimeline,      TRACE_LANE_A_MOM,                      0xffff00f4u, 157) \
    TRACKED (AdaptTimeline,      TRACE_LANE_B_RMS,                      0xff511ce3u, 158) \
    TRACKED (AdaptTimeline,      TRACE_LANE_B_MOM,                      0xffc917e9u, 159) \
    TRACKED (AdaptTimeline,      TRACE_LANE_C_RMS,                      0xff00ffffu, 160) \
    TRACKED (AdaptTimeline,      TRACE_LANE_C_MOM,                      0xffffa500u, 161) \
    TRACKED (AdaptTimeline,      TRACE_ACCEL_POSITIVE,                  0xff00ffffu, 162) \
    TRACKED (AdaptTimeline,      TRACE_ACCEL_NEGATIVE,                  0xffffa500u, 163) \
    TRACKED (AdaptTimeline,      PHASE_RAMP_BG,                         0x15448affu, 164) \
    TRACKED (AdaptTimeline,      PHASE_HOLD_BG,                         0x1544ff88u, 165) \
    TRACKED (AdaptTimeline,      PHASE_MONITOR_BG,                      0x15ffcc44u, 166) \
    TRACKED (AdaptTimeline,      PHASE_BASELINE_BG,                     0x15aa44ffu, 167) \
    TRACKED (AdaptTimeline,      EVENT_PHASE,                           0xff448affu, 168) \
    TRACKED (AdaptTimeline,      EVENT_SILENCE,                         0xff4b5563u, 169) \
    TRACKED (AdaptTimeline,      EVENT_GAP,                             0xffffd740u, 170) \
    TRACKED (AdaptTimeline,      EVENT_NEW_CONTENT,                     0xff69f0aeu, 171) \
    TRACKED (AdaptTimeline,      EVENT_LABEL_BG,                        0xd9060010u, 180) \
    TRACKED (AdaptTimeline,      EVENT_LABEL_TEXT,                      0xffffffffu, 181) \
    TRACKED (AdaptTimeline,      CEILING_LINE,                          0xaaff8844u, 172) \
    TRACKED (AdaptTimeline,      PILL_TAB_BORDER,                       0xff999999u, 173) \
    TRACKED (AdaptTimeline,      PAUSED_TEXT,                           0x30ffffffu, 174) \
    TRACKED (AdaptTimeline,      TRACK_FILL,                            0x66000000u, 175) \
    TRACKED (AdaptTimeline,      DIAG_TEXT,                             0xabffffffu, 176) \
    TRACKED (AdaptTimeline,      TRACK_LINE,                            0x38ffffffu, 177) \
    TRACKED (AdaptTimeline,      TRACK_LINE_SUBTLE,                     0x1fffffffu, 178) \
    TRACKED (AdaptTimeline,      TRACK_FRAME,                           0x73ffffffu, 179) \
    TRACKED (AdaptTimeline,      CONTROL_SLIDER_TRACK,                  0x2effffffu, 182) \
    TRACKED (AdaptTimeline,      CONTROL_SLIDER_FILL,                   0xb3c315ffu, 183) \
    TRACKED (AdaptTimeline,      CONTROL_SLIDER_NEGATIVE,               0xd95518ffu, 184) \
    TRACKED (AdaptTimeline,      CONTROL_SLIDER_CENTER_LINE,            0x66ffffffu, 185) \
    TRACKED (AdaptTimeline,      CONTROL_SLIDER_THUMB_OUTER,            0xffffffffu, 186) \
    TRACKED (AdaptTimeline,      CONTROL_SLIDER_THUMB_INNER,            0xffc315ffu, 187) \
    TRACKED (AdaptTimeline,      CONTROL_EDITOR_BG,                     0xa6000000u, 188) \
    TRACKED (AdaptTimeline,      CONTROL_EDITOR_TEXT,                   0xffffffffu, 189) \
    TRACKED (AdaptTimeline,      CONTROL_EDITOR_OUTLINE,                0xbfc315ffu, 190) \
    TRACKED (AdaptTimeline,      CONTENT_POS_BLUE,                      0xff00bfffu, 191) \
    TRACKED (AdaptTimeline,      CONTENT_POS_GREEN,                     0xff6bcb77u, 192) \
    TRACKED (AdaptTimeline,      CONTENT_POS_GRAY,                      0xff4b5563u, 193) \
    TRACKED (AdaptTimeline,      CONTENT_POS_PURPLE,                    0xffaa14f0u, 194) \
    TRACKED (AdaptTimeline,      CONTENT_POS_RED,                       0xffff6b6bu, 195) \
    TRACKED (AdaptTimeline,      CONTENT_POS_ORANGE,                    0xffff8844u, 196) \
    LIVE    (Atmospheric,        BASE,                                  0xff0a0a0au)      \
    LIVE    (Atmospheric,        RADIAL_LARGE,                          0xff650074u)      \
    LIVE    (Atmospheric,        RADIAL_MEDIUM_1,                       0xff3d0246u)      \
    LIVE    (Atmospheric,        RADIAL_MEDIUM_2,                       0xff5d0366u)      \
    LIVE    (Atmospheric,        RADIAL_SMALL,                          0xff8b00ffu)      \
    LIVE    (Atmospheric,        RADIAL_ROAM,                           0xff4a0e5cu)      \
    LIVE    (Atmospheric,        RADIAL_UPPER_1,                        0xff7b2cbfu)      \
    LIVE    (Atmospheric,        RADIAL_UPPER_2,                        0xff9d4eddu)      \
    LIVE    (Atmospheric,        DODGE_PRIMARY,                         0xfff702f6u)      \
    LIVE    (Atmospheric,        DODGE_SECONDARY,                       0xffc315ffu)      \
    LIVE    (Atmospheric,        OVERLAY_GRAD_1,                        0xff9611ffu)      \
    LIVE    (Atmospheric,        OVERLAY_GRAD_2,                        0xffc315ffu)      \
    LIVE    (Atmospheric,        WAVY_SET_0,                            0xff9611ffu)      \
    LIVE    (Atmospheric,        WAVY_SET_1,                            0xffc315ffu)      \
    LIVE    (Atmospheric,        WAVY_SET_2,                            0xff6b1ae5u)      \
    FIXED   (Atmospheric,        DARK_OVERLAY,                          0x40000000u)      \
    FIXED   (AtmosphericB,       BASE,                                  0xff000000u)      \
    FIXED   (AtmosphericB,       RADIAL_LARGE,                          0xff111827u)      \
    FIXED   (AtmosphericB,       RADIAL_MEDIUM_1,                       0xff020617u)      \
    FIXED   (AtmosphericB,       RADIAL_MEDIUM_2,                       0xff1f2937u)      \
    FIXED   (AtmosphericB,       RADIAL_SMALL,                          0xff4c1d95u)      \
    FIXED   (AtmosphericB,       RADIAL_ROAM,                           0xff1e293bu)      \
    FIXED   (AtmosphericB,       RADIAL_UPPER_1,                        0xff374151u)      \
    FIXED   (AtmosphericB,       RADIAL_UPPER_2,                        0xff4b5563u)      \
    FIXED   (AtmosphericB,       DODGE_PRIMARY,                         0xff4b5563u)      \
    FIXED   (AtmosphericB,       DODGE_SECONDARY,                       0xff6b7280u)      \
    FIXED   (AtmosphericB,       OVERLAY_GRAD_1,                        0xff020617u)      \
    FIXED   (AtmosphericB,       OVERLAY_GRAD_2,                        0xff1f2937u)      \
    FIXED   (AtmosphericB,       WAVY_SET_0,                            0xff4b5563u)      \
    FIXED   (AtmosphericB,       WAVY_SET_1,                            0xff6b7280u)      \
    FIXED   (AtmosphericB,       WAVY_SET_2,                            0xff9ca3afu)      \
    FIXED   (AtmosphericB,       DARK_OVERLAY,                          0x40000000u)      \
    FIXED   (PLDialog,           TOOLTIP_BG,                            0xd0000000u)      \
    TRACKED (PLDataViz,          BUTTON_TEXT_ON,                        0xffc315ffu, 220) \
    TRACKED (PLDataViz,          ICON_GRAD_END,                         0xffc917e9u, 221) \
    TRACKED (PLDataViz,          TABLE_BG,                              0x0dffffffu, 222) \
    TRACKED (PLDataViz,          TABLE_SEPARATOR,                       0x33ffffffu, 223) \
    FIXED   (PLDataViz,          POPUP_HIGHLIGHT_BG,                    0xffa6dbffu)      \
    FIXED   (PLDataViz,          SLIDER_TRACK_GRAY,                     0xff666666u)      \
    FIXED   (PLDataViz,          SLIDER_THUMB_FILL,                     0xfff5f5f5u)      \
    FIXED   (PLDataViz,          SLIDER_THUMB_OUTLINE,                  0xffa6a6a6u)      \
    TRACKED (EssentialsNotice,   SCRIM,                                 0x73000000u, 125) \
    TRACKED (EssentialsNotice,   ACCENT,                                0xffc315ffu, 126) \
    TRACKED (SyncUI,             PANEL_BG,                              0xff0d0815u, 356) \
    TRACKED (SyncUI,             DARK_PURPLE,                           0xff1a0d2eu, 357) \
    TRACKED (SyncUI,             PROGRESS_FILL,                         0xd9c315ffu, 358) \
    TRACKED (SyncUI,             ROW_ODD,                               0x08ffffffu, 359) \
    TRACKED (SyncUI,             ROW_CATEGORY_HEADER,                   0xff150a24u, 360) \
    TRACKED (SyncUI,             SERVER_ACCENT,                         0xffc315ffu, 361) \
    TRACKED (SyncUI,             PRODUCT_HEADER_TEXT,                   0xd9c315ffu, 362) \
    TRACKED (MacroUI,            MENU_BG,                               0xff060010u, 229) \
    TRACKED (MacroUI,            MENU_BG_ALT,                           0xff0a0015u, 230) \
    TRACKED (MacroUI,            TITLE_EDITOR_BG,                       0xcc241031u, 231) \
    TRACKED (MacroUI,            TITLE_EDITOR_OUTLINE,                  0x4dffffffu, 232) \
    TRACKED (MacroUI,            COMBO_BG,                              0xff1a0a2eu, 233) \
    TRACKED (MacroUI,            COMBO_OUTLINE,                         0xff511ce3u, 234) \
    TRACKED (MacroVisualization, PANEL_BORDER,                          0xff2a2a44u, 237) \
    TRACKED (MacroVisualization, GLOW_PRIMARY,                          0xffaa14f0u, 235) \
    TRACKED (MacroVisualization, GLOW_SECONDARY,                        0xff5518ffu, 236) \
    TRACKED (MobileUI,           POPUP_BG,                              0x80060010u, 238) \
    TRACKED (MobileUI,           POPUP_BG_SOLID,                        0xff060010u, 239) \
    TRACKED (MobileUI,           POPUP_ITEM_BG,                         0x8c060010u, 240) \
    TRACKED (MobileUI,           POPUP_ITEM_BG_95,                      0xf20c0213u, 241) \
    TRACKED (MobileUI,           OVERLAY_DIM,                           0x40000000u, 242) \
    TRACKED (MobileUI,           OVERLAY_BACKDROP,                      0xdd000000u, 243) \
    TRACKED (MobileUI,           TEXT_LIGHT_GRAY,                       0xffedecedu, 244) \
    TRACKED (MobileUI,           TEXT_WHITE_70,                         0xb2ffffffu, 245) \
    TRACKED (MobileUI,           TEXT_WHITE_60,                         0x99ffffffu, 246) \
    TRACKED (MobileUI,           TEXT_WHITE_50,                         0x80ffffffu, 247) \
    TRACKED (MobileUI,           TEXT_WHITE_45,                         0x73ffffffu, 248) \
    TRACKED (MobileUI,           TEXT_WHITE_40,                         0x66ffffffu, 249) \
    TRACKED (MobileUI,           TEXT_WHITE_30,                         0x4cffffffu, 250) \
    TRACKED (MobileUI,           TEXT_WHITE_15,                         0x26ffffffu, 251) \
    TRACKED (MobileUI,           TEXT_WHITE_10,                         0x1affffffu, 252) \
    TRACKED (MobileUI,           TEXT_WHITE_08,                         0x14ffffffu, 253) \
    TRACKED (MobileUI,           SUBTLE_OVERLAY,                        0x30ffffffu, 254) \
    TRACKED (MobileUI,           SUB_CARD_FILL,                         0x0affffffu, 255) \
    TRACKED (MobileUI,           SUB_CARD_BORDER,                       0x1affffffu, 256) \
    TRACKED (MobileUI,           MATRIX_PANEL_BG,                       0x2e000000u, 257) \
    TRACKED (MobileUI,           STEPPER_BUTTON_PRESS_FILL,             0x20ffffffu, 258) \
    TRACKED (MobileUI,           STEPPER_BUTTON_HOVER_FILL,             0x0fffffffu, 259) \
    TRACKED (MobileUI,           STEPPER_BUTTON_BORDER,                 0x2effffffu, 260) \
    TRACKED (MobileUI,           STEPPER_BUTTON_BORDER_ACTIVE,          0x4dffffffu, 261) \
    TRACKED (MobileUI,           STEPPER_BUTTON_SUNLIGHT_BORDER,        0x85ffffffu, 262) \
    TRACKED (MobileUI,           STEPPER_BUTTON_SUNLIGHT_BORDER_ACTIVE, 0xbdffffffu, 263) \
    TRACKED (MobileUI,           DEVICE_CARD_SURFACE_WASH,              0x0effffffu, 264) \
    TRACKED (MobileUI,           DEVICE_CARD_OVERLAY,                   0x2e000000u, 265) \
    TRACKED (MobileUI,           DEVICE_ACCENT_PINK_FAINT,              0x12c315ffu, 266) \
    TRACKED (MobileUI,           PINK_GRAD_1,                           0xd9c315ffu, 267) \
    TRACKED (MobileUI,           PINK_GRAD_2,                           0xbfe519ffu, 268) \
    TRACKED (MobileUI,           GLOW_PURPLE_MAGENTA,                   0xffaa14f0u, 269) \
    TRACKED (MobileUI,           GLOW_LEFT_CHANNEL,                     0xff5518ffu, 270) \
    FIXED   (MobileUI,           VOLUME_TRACK_GRAY,                     0x4c999999u)      \
    TRACKED (Mobile,             TRANSPORT_ICON,                        0xffffffffu, 271) \
    TRACKED (Mobile,             TRANSPORT_ICON_DIM,                    0x99ffffffu, 272) \
    TRACKED (Mobile,             TRANSPORT_BG_CIRCLE,                   0x40ffffffu, 273) \
    TRACKED (Mobile,             TRANSPORT_BG_LIGHT,                    0x30ffffffu, 274) \
    TRACKED (Mobile,             TRANSPORT_BG_FAINT,                    0x21ffffffu, 275) \
    TRACKED (Mobile,             REPEAT_ACTIVE_BG,                      0x99c315ffu, 276) \
    TRACKED (Mobile,             REPEAT_ACTIVE_FILL,                    0xb2c315ffu, 277) \
    TRACKED (Mobile,             REPEAT_ACTIVE_FILL_BRIGHT,             0xccc315ffu, 278) \
    TRACKED (Onboarding,         TEXT_PRIMARY,                          0xffffffffu, 279) \
    TRACKED (Onboarding,         TEXT_PRIMARY_90,                       0xe6ffffffu, 280) \
    TRACKED (Onboarding,         TEXT_PRIMARY_85,                       0xd9ffffffu, 281) \
    TRACKED (Onboarding,         TEXT_PRIMARY_80,                       0xccffffffu, 282) \
    TRACKED (Onboarding,         TEXT_PRIMARY_70,                       0xb2ffffffu, 283) \
    TRACKED (Onboarding,         TEXT_PRIMARY_60,                       0x99ffffffu, 284) \
    TRACKED (Onboarding,         TEXT_PRIMARY_50,                       0x80ffffffu, 285) \
    TRACKED (Onboarding,         TEXT_PRIMARY_30,                       0x4cffffffu, 286) \
    TRACKED (Onboarding,         ACCENT_1,                              0xd9c315ffu, 287) \
    TRACKED (Onboarding,         ACCENT_2,                              0xbfe519ffu, 288) \
    TRACKED (Onboarding,         WHITE_OVERLAY_05,                      0x0dffffffu, 289) \
    TRACKED (Onboarding,         WHITE_OVERLAY_08,                      0x15ffffffu, 290) \
    TRACKED (Onboarding,         WHITE_OVERLAY_12,                      0x20ffffffu, 291) \
    TRACKED (Onboarding,         WHITE_OVERLAY_15,                      0x25ffffffu, 292) \
    TRACKED (Onboarding,         WHITE_OVERLAY_19,                      0x30ffffffu, 293) \
    TRACKED (Onboarding,         WHITE_OVERLAY_25,                      0x40ffffffu, 294) \
    TRACKED (Onboarding,         WHITE_OVERLAY_37,                      0x60ffffffu, 295) \
    TRACKED (Onboarding,         WHITE_OVERLAY_50,                      0x80ffffffu, 296) \
    TRACKED (Onboarding,         SCROLLBAR_THUMB,                       0x80c315ffu, 297) \
    TRACKED (Onboarding,         CLOSE_X_COLOR,                         0xb2ffffffu, 298) \
    TRACKED (Onboarding::PLFlow, PANEL_BG,                              0xff000000u, 303) \
    TRACKED (Onboarding::PLFlow, BORDER_GRAD_1,                         0xff511ce3u, 304) \
    TRACKED (Onboarding::PLFlow, BORDER_GRAD_2,                         0xffaa14f0u, 305) \
    TRACKED (Onboarding::PLFlow, BORDER_GRAD_3,                         0xffc916eau, 306) \
    TRACKED (Onboarding::PLFlow, DISMISS_OUTLINE_HOVER,                 0xffffffffu, 307) \
    TRACKED (Onboarding::PLFlow, DISMISS_OUTLINE_NORMAL,                0x55ffffffu, 308) \
    TRACKED (Onboarding::PLFlow, INPUT_BG,                              0xff1a1a1au, 309) \
    TRACKED (Onboarding::PLFlow, INPUT_TEXT,                            0xffffffffu, 310) \
    TRACKED (Onboarding::PLFlow, INPUT_OUTLINE,                         0xff511ce3u, 311) \
    TRACKED (Onboarding::PLFlow, INPUT_OUTLINE_FOCUSED,                 0xffaa14f0u, 312) \
    TRACKED (Onboarding::PLFlow, LOCKED_TEXT,                           0xccffffffu, 313) \
    TRACKED (Onboarding::PLFlow, RESULT_HOVER_BG,                       0x1affffffu, 314) \
    TRACKED (Onboarding::PLFlow, TABLE_ROW_ALT_1,                       0x0fffffffu, 315) \
    TRACKED (Onboarding::PLFlow, TABLE_ROW_ALT_2,                       0x05ffffffu, 316) \
    TRACKED (Onboarding::PLFlow, TABLE_ROW_SELECTED,                    0x2effffffu, 317) \
    TRACKED (Onboarding::PLFlow, ALPHABET_BAR_TEXT,                     0xd9ffffffu, 318) \
    TRACKED (Onboarding::PLFlow, ICON_CIRCLE_OUTLINE,                   0x4cffffffu, 319) \
    TRACKED (Onboarding::PLFlow, AXIS_LABEL,                            0xccffffffu, 320) \
    TRACKED (Onboarding::PLFlow, PLACEHOLDER_TEXT,                      0xccd3d3d3u, 321) \
    TRACKED (Onboarding::PLFlow, FORM_PLACEHOLDER,                      0xccffffffu, 322) \
    TRACKED (Onboarding::PLFlow, FORM_FIELD_BG,                         0x20ffffffu, 323) \
    TRACKED (Onboarding::PLFlow, CIRCLE_BG,                             0xff060010u, 324) \
    TRACKED (Onboarding::PLFlow, BUTTON_BG,                             0x1affffffu, 325) \
    TRACKED (Onboarding::PLFlow, TRACK_BG,                              0x25ffffffu, 326) \
    TRACKED (Onboarding::PLFlow, GRID_MARKER,                           0x40ffffffu, 327) \
    TRACKED (Onboarding::PLFlow, LEGEND_TEXT,                           0xaaffffffu, 328) \
    TRACKED (Onboarding::PLFlow, MARKER_WHITE,                          0x66ffffffu, 329)

// A separate list with its own literals, so changing a colour in the list above leaves its row
// here as it was. It covers only part of the palette (Button has no rows) and adds names the first
// list lacks, such as CorePalette::ACTIVE_ORANGE and Status::NOTICE_YELLOW. Order differs too:
// NEAR_BLACK is row 12 above but row 19 here, so match entries by group and member, not by
// position. Each row but the last must end in a backslash, and a // comment inside would swallow
// the rows after it, since lines are joined before comments are removed.
#define TESSARY_PALETTE_DEFAULTS(DEFAULT) \
    DEFAULT (CorePalette,        DARK_BG,                               0xff0a0a0au) \
    DEFAULT (CorePalette,        DARK_BG_RAISED,                        0xff1a1a1au) \
    DEFAULT (CorePalette,        DARK_PURPLE_BLACK,                     0xff0c0213u) \
    DEFAULT (CorePalette,        DARK_NAVY,                             0xff1a1a2eu) \
    DEFAULT (CorePalette,        ACCENT_PURPLE,                         0xff511ce3u) \
    DEFAULT (CorePalette,        ACCENT_PINK,                           0xffc315ffu) \
    DEFAULT (CorePalette,        ACCENT_PINK_LIGHT,                     0xffc916eau) \
    DEFAULT (CorePalette,        PURPLE_MAGENTA,                        0xffaa14f0u) \
    DEFAULT (CorePalette,        PURPLE_MEDIUM,                         0xffa310bdu) \
    DEFAULT (CorePalette,        PURPLE_VARIANT,                        0xff5c1ce3u) \
    DEFAULT (CorePalette,        ACCENT_PINK_WARM,                      0xffc917e9u) \
    DEFAULT (CorePalette,        ACCENT_PINK_BRIGHT,                    0xffe519ffu) \
    DEFAULT (CorePalette,        HOVER_PURPLE,                          0xff7030e8u) \
    DEFAULT (CorePalette,        HOVER_PINK,                            0xffd835ffu) \
    DEFAULT (CorePalette,        LEFT_CHANNEL,                          0xff5518ffu) \
    DEFAULT (CorePalette,        RIGHT_CHANNEL,                         0xffff00f4u) \
    DEFAULT (CorePalette,        WAVEFORM_PURPLE,                       0xff6a0bf2u) \
    DEFAULT (CorePalette,        WAVEFORM_PINK,                         0xffd00ff2u) \
    DEFAULT (CorePalette,        NEAR_BLACK,                            0xff060010u) \
    DEFAULT (CorePalette,        DARK_CONTROL,                          0xff222222u) \
    DEFAULT (CorePalette,        DARK_ELEMENT,                          0xff2a2a2au) \
    DEFAULT (CorePalette,        DARK_CONTROL_ACTIVE,                   0xff333333u) \
    DEFAULT (CorePalette,        MATERIAL_GREEN,                        0xff4caf50u) \
    DEFAULT (CorePalette,        TRACK_GRAY,                            0xff999999u) \
    DEFAULT (CorePalette,        ACTIVE_ORANGE,                         0xffffa500u) \
    DEFAULT (CorePalette,        WARNING_RED,                           0xffff0000u) \
    DEFAULT (CorePalette,        SUCCESS_GREEN,                         0xff008000u) \
    DEFAULT (CorePalette,        CLIPPING_RED,                          0xffd9204cu) \
    DEFAULT (CorePalette,        DARK_PURPLE_PILL,                      0xff241031u) \
    DEFAULT (CorePalette,        GRADIENT_PINK_START,                   0xd9c315ffu) \
    DEFAULT (CorePalette,        GRADIENT_PINK_END,                     0xbfe519ffu) \
    DEFAULT (MasterTint,         BACKGROUND_COLOR_1,                    0xff4e198eu) \
    DEFAULT (MasterTint,         BACKGROUND_COLOR_2,                    0xff3f1e4fu) \
    DEFAULT (MasterTint,         BORDER_ACCENT_1,                       0xff7f39d0u) \
    DEFAULT (MasterTint,         BORDER_ACCENT_2,                       0xff6b1ae5u) \
    DEFAULT (Text,               PRIMARY,                               0xffffffffu) \
    DEFAULT (Text,               SECONDARY,                             0xffd3d3d3u) \
    DEFAULT (Text,               HINT,                                  0x99ffffffu) \
    DEFAULT (Text,               LABEL,                                 0xffe0e0e0u) \
    DEFAULT (Status,             WARNING,                               0xffffa500u) \
    DEFAULT (Status,             DANGER,                                0xffff0000u) \
    DEFAULT (Status,             SUCCESS,                               0xff008000u) \
    DEFAULT (Status,             WARNING_ORANGE,                        0xffff9800u) \
    DEFAULT (Status,             NOTICE_YELLOW,                         0xffffb84du) \
    DEFAULT (AdaptTimeline,      TRACE_VELOCITY,                        0xff00bfffu) \
    DEFAULT (AdaptTimeline,      TRACE_LUFS,                            0xff6bcb77u) \
    DEFAULT (AdaptTimeline,      TRACE_CONTENT,                         0xffff8844u) \
    DEFAULT (AdaptTimeline,      TRACE_ALERT,                           0xffff6b6bu) \
    DEFAULT (AdaptTimeline,      TRACE_SHADOW,                          0xff00e5ffu) \
    DEFAULT (AdaptTimeline,      TRACE_INPUT_LUFS,                      0xff9611ffu) \
    DEFAULT (AdaptTimeline,      TRACE_OUTPUT_LUFS,                     0xffda70d6u) \
    DEFAULT (AdaptTimeline,      TRACE_LANE_C_RMS,                      0xff00ffffu) \
    DEFAULT (AdaptTimeline,      TRACE_LANE_C_MOM,                      0xffffa500u) \
    DEFAULT (AdaptTimeline,      TRACE_ACCEL_POSITIVE,                  0xff00ffffu) \
    DEFAULT (AdaptTimeline,      TRACE_ACCEL_NEGATIVE,                  0xffffa500u) \
    DEFAULT (AdaptTimeline,      PHASE_RAMP_BG,                         0x15448affu) \
    DEFAULT (AdaptTimeline,      PHASE_HOLD_BG,                         0x1544ff88u) \
    DEFAULT (AdaptTimeline,      PHASE_MONITOR_BG,                      0x15ffcc44u) \
    DEFAULT (AdaptTimeline,      PHASE_BASELINE_BG,                     0x15aa44ffu) \
    DEFAULT (AdaptTimeline,      EVENT_PHASE,                           0xff448affu) \
    DEFAULT (AdaptTimeline,      EVENT_SILENCE,                         0xff4b5563u) \
    DEFAULT (AdaptTimeline,      EVENT_GAP,                             0xffffd740u) \
    DEFAULT (AdaptTimeline,      EVENT_NEW_CONTENT,                     0xff69f0aeu) \
    DEFAULT (AdaptTimeline,      EVENT_LABEL_BG,                        0xd9060010u) \
    DEFAULT (AdaptTimeline,      CEILING_LINE,                          0xaaff8844u) \
    DEFAULT (AdaptTimeline,      PAUSED_TEXT,                           0x30ffffffu) \
    DEFAULT (AdaptTimeline,      TRACK_FILL,                            0x66000000u) \
    DEFAULT (AdaptTimeline,      CONTROL_SLIDER_TRACK,                  0x2effffffu) \
    DEFAULT (AdaptTimeline,      CONTROL_SLIDER_FILL,                   0xb2c315ffu) \
    DEFAULT (AdaptTimeline,      CONTROL_SLIDER_NEGATIVE,               0xd95518ffu) \
    DEFAULT (AdaptTimeline,      CONTROL_SLIDER_CENTER_LINE,            0x66ffffffu) \
    DEFAULT (AdaptTimeline,      CONTROL_EDITOR_BG,                     0xa6000000u) \
    DEFAULT (AdaptTimeline,      CONTROL_EDITOR_OUTLINE,                0xbfc315ffu)
// clang-format on
