// The pictures drawn by GenerateBackgroundArt, embedded byte for byte. Each gets a start symbol
// and an end symbol (followed by one zero byte); source/ui/backgrounds/BackgroundArt.cpp turns
// them into pointers and sizes.

#ifndef TESSARY_BACKGROUND_ART_DIR
#error "TESSARY_BACKGROUND_ART_DIR names the folder of the generated pictures"
#endif

#if defined(__APPLE__)
// Each directive string ends in a newline because TESSARY_EMBED_ART joins them into one assembler
// text, where every directive needs its own line.
#define TESSARY_ART_SECTION ".const_data\n"
// Mach-O puts an underscore before C names, so C linkage code that refers to
// tessary_art_verevoved_base links against _tessary_art_verevoved_base.
#define TESSARY_ART_SYMBOL(name) "_" #name
// Used together with .global: other object files of the same link can reach the symbol, but the
// finished binary does not export it.
#define TESSARY_ART_HIDDEN(name) ".private_extern " TESSARY_ART_SYMBOL (name) "\n"
// Leaves the data section again, so that whatever is assembled after the block does not land among
// the pictures.
#define TESSARY_ART_PREVIOUS ".text\n"
#else
#define TESSARY_ART_SECTION ".section .rodata\n"
// ELF names carry no prefix; the end symbol is pasted before it arrives here, giving
// "tessary_art_verevoved_base_end".
#define TESSARY_ART_SYMBOL(name) #name
#define TESSARY_ART_HIDDEN(name) ".hidden " TESSARY_ART_SYMBOL (name) "\n"
// Returns to the section that was active before TESSARY_ART_SECTION, whichever that was.
#define TESSARY_ART_PREVIOUS ".previous\n"
#endif

// clang-format off
#define TESSARY_EMBED_ART(name, file)                                       \
    __asm__ (TESSARY_ART_SECTION                                            \
             ".global " TESSARY_ART_SYMBOL (name) "\n"                      \
             TESSARY_ART_HIDDEN (name)                                      \
             ".balign 16\n"                                                 \
             TESSARY_ART_SYMBOL (name) ":\n"                                \
             ".incbin \"" TESSARY_BACKGROUND_ART_DIR "/" file "\"\n"        \
             ".global " TESSARY_ART_SYMBOL (name##_end) "\n"                \
             TESSARY_ART_HIDDEN (name##_end)                                \
             TESSARY_ART_SYMBOL (name##_end) ":\n"                          \
             ".byte 0\n"                                                    \
             TESSARY_ART_PREVIOUS);
// clang-format on

TESSARY_EMBED_ART (tessary_art_verevoved_base, "verevoved_base.png")
TESSARY_EMBED_ART (tessary_art_verevoved_overlay, "verevoved_overlay.png")
TESSARY_EMBED_ART (tessary_art_verevoved_top, "verevoved_top.png")
TESSARY_EMBED_ART (tessary_art_hero_wave_plenara, "hero_wave_plenara.png")
TESSARY_EMBED_ART (tessary_art_hero_wave_ripples, "hero_wave_ripples.png")
TESSARY_EMBED_ART (tessary_art_hero_wave_terrain, "hero_wave_terrain.png")
TESSARY_EMBED_ART (tessary_art_hero_wave_pulse, "hero_wave_pulse.png")
