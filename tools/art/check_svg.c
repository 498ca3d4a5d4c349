/* Rasterises SVG files through SDL_image, the same path the game loads them by, so the
 * art can be looked at as the game will draw it. Built with the project (target glim_check_svg).
 *
 *   check_svg OUT_DIR a.svg b.svg ...        one PNG per file
 *   check_svg --stack OUT.png a.svg b.svg ... layers blitted in the order given
 *   check_svg --sheet OUT.png CELL f...       thumbnails on one grey sheet
 *   check_svg --zoom OUT.png X Y W H f...     a stack, cut to one rectangle
 *   check_svg --covers MAX UNDER.svg OVER...  every pixel of UNDER hidden by the OVER
 *                                             layers, but for at most MAX stray pixels
 *   check_svg --size OUT.png PX f.svg         one file drawn at PX x PX (icons)
 *
 * Fails (exit 1) when a file does not load, comes out fully transparent, or, when
 * stacking, is not the size of the first layer: every layer of the model shares one
 * canvas, so a layer of another size would not line up. */
#include <SDL.h>
#include <SDL_image.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

/* 1 when the PNG cannot be written */
static int save(SDL_Surface* s, const char* out) {
    if (IMG_SavePNG(s, out) == 0) return 0;
    fprintf(stderr, "%s: %s\n", out, IMG_GetError());
    return 1;
}

/* size 0: the picture's own size */
static SDL_Surface* loadSized(const char* file, int size) {
    SDL_Surface* raw = NULL;
    if (size > 0) {
        SDL_RWops* rw = SDL_RWFromFile(file, "rb");
        if (rw) {
            raw = IMG_LoadSizedSVG_RW(rw, size, size);
            SDL_RWclose(rw);
        }
    } else {
        raw = IMG_Load(file);
    }
    if (!raw) {
        fprintf(stderr, "%s: cannot load: %s\n", file, IMG_GetError());
        return NULL;
    }
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    if (!s) return NULL;
    int visible = 0;
    SDL_LockSurface(s);
    for (int y = 0; y < s->h && !visible; ++y) {
        const Uint8* row = (const Uint8*)s->pixels + y * s->pitch;
        for (int x = 0; x < s->w; ++x)
            if (row[x * 4 + 3]) {
                visible = 1;
                break;
            }
    }
    SDL_UnlockSurface(s);
    if (!visible) {
        fprintf(stderr, "%s: nothing visible\n", file);
        SDL_FreeSurface(s);
        return NULL;
    }
    return s;
}

static SDL_Surface* load(const char* file) {
    return loadSized(file, 0);
}

static int sized(const char* out, int size, const char* file) {
    if (size <= 0) {
        fprintf(stderr, "--size wants a positive pixel size\n");
        return 1;
    }
    SDL_Surface* s = loadSized(file, size);
    if (!s) return 1;
    int bad = 0;
    bad += save(s, out);
    SDL_FreeSurface(s);
    return bad;
}

static SDL_Surface* canvas(int w, int h) {
    SDL_Surface* c = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (c) SDL_FillRect(c, NULL, SDL_MapRGBA(c->format, 128, 124, 138, 255));
    return c;
}

static int eachFile(const char* dir, int n, char** files) {
    int bad = 0;
    for (int i = 0; i < n; ++i) {
        SDL_Surface* s = load(files[i]);
        if (!s) {
            ++bad;
            continue;
        }
        /* content/DressUp/Dresses/3.svg -> OUT_DIR/DressUp_Dresses_3.png */
        const char* rel = strstr(files[i], "content/");
        rel = rel ? rel + 8 : files[i];
        char name[512];
        snprintf(name, sizeof name, "%s/", dir);
        size_t at = strlen(name);
        for (const char* p = rel; *p && *p != '.' && at + 5 < sizeof name; ++p)
            name[at++] = (*p == '/') ? '_' : *p;
        strcpy(name + at, ".png");
        bad += save(s, name);
        SDL_FreeSurface(s);
    }
    return bad;
}

static int stack(const char* out, const SDL_Rect* cut, int n, char** files) {
    SDL_Surface* dst = NULL;
    int bad = 0;
    for (int i = 0; i < n; ++i) {
        SDL_Surface* s = load(files[i]);
        if (!s) {
            ++bad;
            continue;
        }
        if (!dst) dst = canvas(s->w, s->h);
        if (s->w != dst->w || s->h != dst->h) {
            fprintf(stderr, "%s: %dx%d, but the stack is %dx%d\n", files[i], s->w, s->h, dst->w,
                    dst->h);
            ++bad;
        } else {
            SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_BLEND);
            SDL_BlitSurface(s, NULL, dst, NULL);
        }
        SDL_FreeSurface(s);
    }
    if (dst && cut) {
        SDL_Surface* part =
            SDL_CreateRGBSurfaceWithFormat(0, cut->w, cut->h, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_Rect from = *cut;
        SDL_BlitSurface(dst, &from, part, NULL);
        SDL_FreeSurface(dst);
        dst = part;
    }
    if (dst) {
        bad += save(dst, out);
        SDL_FreeSurface(dst);
    }
    return bad;
}

static int sheet(const char* out, int cell, int n, char** files) {
    int cols = 1;
    while (cols * cols < n) ++cols;
    int rows = (n + cols - 1) / cols;
    SDL_Surface* dst = canvas(cols * cell, rows * cell);
    int bad = 0;
    for (int i = 0; i < n; ++i) {
        SDL_Surface* s = load(files[i]);
        if (!s) {
            ++bad;
            continue;
        }
        double k = (double)cell / (s->w > s->h ? s->w : s->h);
        SDL_Rect r = {(i % cols) * cell, (i / cols) * cell, (int)(s->w * k), (int)(s->h * k)};
        r.x += (cell - r.w) / 2;
        r.y += (cell - r.h) / 2;
        SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_BLEND);
        SDL_BlitScaled(s, NULL, dst, &r);
        SDL_FreeSurface(s);
    }
    bad += save(dst, out);
    SDL_FreeSurface(dst);
    return bad;
}

/* Counts the pixels where UNDER shows (alpha above half) and none of the OVER layers
 * hides it. */
static int covers(int allowed, const char* under, int n, char** over) {
    SDL_Surface* b = load(under);
    if (!b) return 1;
    SDL_Surface* hidden = SDL_CreateRGBSurfaceWithFormat(0, b->w, b->h, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(hidden, NULL, 0);
    int bad = 0;
    for (int i = 0; i < n; ++i) {
        SDL_Surface* a = load(over[i]);
        if (!a || a->w != b->w || a->h != b->h) {
            fprintf(stderr, "%s: not a layer of the size of %s\n", over[i], under);
            bad = 1;
        } else {
            SDL_SetSurfaceBlendMode(a, SDL_BLENDMODE_BLEND);
            SDL_BlitSurface(a, NULL, hidden, NULL);
        }
        if (a) SDL_FreeSurface(a);
    }
    long open = 0;
    int fx = -1, fy = -1;
    SDL_LockSurface(hidden);
    SDL_LockSurface(b);
    for (int y = 0; y < b->h; ++y) {
        const Uint8* ra = (const Uint8*)hidden->pixels + y * hidden->pitch;
        const Uint8* rb = (const Uint8*)b->pixels + y * b->pitch;
        for (int x = 0; x < b->w; ++x)
            if (rb[x * 4 + 3] > 128 && ra[x * 4 + 3] < 128) {
                if (fx < 0) fx = x, fy = y;
                ++open;
            }
    }
    SDL_UnlockSurface(b);
    SDL_UnlockSurface(hidden);
    if (open > allowed) {
        fprintf(stderr, "%ld px of %s left showing by %s%s (first at %d,%d)\n", open, under,
                over[0], n > 1 ? " and the rest" : "", fx, fy);
        bad = 1;
    }
    SDL_FreeSurface(hidden);
    SDL_FreeSurface(b);
    return bad;
}

int main(int argc, char** argv) {
    if (argc < 3) {
        fprintf(stderr,
                "usage: %s OUT_DIR files... | --stack OUT.png files... | --sheet OUT.png CELL "
                "files... | --zoom OUT.png X Y W H files... | --covers MAX UNDER OVER... | "
                "--size OUT.png PX file\n",
                argv[0]);
        return 2;
    }
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    if (SDL_Init(0) != 0) return 2;
    int bad;
    if (strcmp(argv[1], "--stack") == 0) {
        bad = stack(argv[2], NULL, argc - 3, argv + 3);
    } else if (strcmp(argv[1], "--covers") == 0 && argc > 4) {
        bad = covers(atoi(argv[2]), argv[3], argc - 4, argv + 4);
    } else if (strcmp(argv[1], "--zoom") == 0 && argc > 7) {
        SDL_Rect cut = {atoi(argv[3]), atoi(argv[4]), atoi(argv[5]), atoi(argv[6])};
        bad = stack(argv[2], &cut, argc - 7, argv + 7);
    } else if (strcmp(argv[1], "--size") == 0 && argc == 5) {
        bad = sized(argv[2], atoi(argv[3]), argv[4]);
    } else if (strcmp(argv[1], "--sheet") == 0 && argc > 4)
        bad = sheet(argv[2], atoi(argv[3]), argc - 4, argv + 4);
    else
        bad = eachFile(argv[1], argc - 2, argv + 2);
    SDL_Quit();
    if (bad) fprintf(stderr, "%d problem(s)\n", bad);
    return bad ? 1 : 0;
}
