/* Rasterises SVG files through SDL_image (the same path the game uses) and
 * saves each as a PNG so the art can be looked at.
 *   gcc check_svg.c $(sdl2-config --cflags --libs) -lSDL2_image -o /tmp/check_svg
 *   /tmp/check_svg OUT_DIR file.svg...
 *   /tmp/check_svg --sheet OUT.png CELL file.svg...   (all files on one grey contact sheet)
 * Exits non-zero if any file fails to load or comes out fully transparent. */
#include <SDL.h>
#include <SDL_image.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

static int anyVisiblePixel(SDL_Surface* s) {
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba) return 0;
    int found = 0;
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h && !found; ++y) {
        const Uint8* row = (const Uint8*)rgba->pixels + y * rgba->pitch;
        for (int x = 0; x < rgba->w; ++x) {
            if (row[x * 4 + 3] != 0) {
                found = 1;
                break;
            }
        }
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return found;
}

/* Lays the pictures out in a grid of CELL-sized squares, keeping aspect ratio. */
static int contactSheet(const char* out, int cell, int count, char** files) {
    int cols = 1;
    while (cols * cols < count) ++cols;
    int rows = (count + cols - 1) / cols;
    SDL_Surface* sheet = SDL_CreateRGBSurfaceWithFormat(0, cols * cell, rows * cell, 32, SDL_PIXELFORMAT_RGBA32);
    if (!sheet) return 1;
    SDL_FillRect(sheet, NULL, SDL_MapRGBA(sheet->format, 120, 120, 130, 255));
    int failures = 0;
    for (int i = 0; i < count; ++i) {
        SDL_Surface* s = IMG_Load(files[i]);
        if (!s) {
            fprintf(stderr, "FAIL %s: %s\n", files[i], IMG_GetError());
            ++failures;
            continue;
        }
        float k = (float)(cell - 8) / (float)(s->w > s->h ? s->w : s->h);
        SDL_Rect dst = {(i % cols) * cell + 4, (i / cols) * cell + 4, (int)(s->w * k), (int)(s->h * k)};
        SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_BLEND);
        SDL_BlitScaled(s, NULL, sheet, &dst);
        SDL_FreeSurface(s);
    }
    if (IMG_SavePNG(sheet, out) != 0) ++failures;
    SDL_FreeSurface(sheet);
    return failures ? 1 : 0;
}

int main(int argc, char** argv) {
    if (argc > 4 && strcmp(argv[1], "--sheet") == 0)
        return contactSheet(argv[2], atoi(argv[3]), argc - 4, argv + 4);
    if (argc < 3) {
        fprintf(stderr, "usage: %s OUT_DIR file.svg...\n", argv[0]);
        return 2;
    }
    int failures = 0;
    for (int i = 2; i < argc; ++i) {
        SDL_Surface* s = IMG_Load(argv[i]);
        if (!s) {
            fprintf(stderr, "FAIL %s: %s\n", argv[i], IMG_GetError());
            ++failures;
            continue;
        }
        if (!anyVisiblePixel(s)) {
            fprintf(stderr, "FAIL %s: nothing visible\n", argv[i]);
            ++failures;
        }
        /* flatten the path into one file name: Home/girl1.svg -> Home_girl1.png */
        char name[512];
        const char* rel = strstr(argv[i], "content/");
        rel = rel ? rel + 8 : argv[i];
        snprintf(name, sizeof name, "%s", rel);
        for (char* c = name; *c; ++c)
            if (*c == '/') *c = '_';
        char* dot = strrchr(name, '.');
        if (dot) *dot = '\0';
        char out[1024];
        snprintf(out, sizeof out, "%s/%s.png", argv[1], name);
        if (IMG_SavePNG(s, out) != 0) {
            fprintf(stderr, "FAIL %s: cannot write %s: %s\n", argv[i], out, IMG_GetError());
            ++failures;
        } else {
            printf("ok   %s %dx%d -> %s\n", argv[i], s->w, s->h, out);
        }
        SDL_FreeSurface(s);
    }
    return failures ? 1 : 0;
}
