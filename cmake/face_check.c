/* Opens a face as the programs will, through SDL_ttf and FreeType, and
 * prints its family and style: "FAMILY|STYLE", or why it cannot be opened.
 * The configure runs it on each built-in face before embedding it. */
#include <SDL_ttf.h>
#include <stdio.h>

int main(int argc, char** argv) {
    if (argc != 2 || TTF_Init() != 0) {
        printf("SDL_ttf does not start: %s", TTF_GetError());
        return 2;
    }
    TTF_Font* face = TTF_OpenFont(argv[1], 16);
    if (face == NULL) {
        printf("FreeType cannot open it: %s", TTF_GetError());
        return 1;
    }
    const char* family = TTF_FontFaceFamilyName(face);
    const char* style = TTF_FontFaceStyleName(face);
    printf("%s|%s", family != NULL ? family : "", style != NULL ? style : "");
    TTF_CloseFont(face);
    TTF_Quit();
    return 0;
}
