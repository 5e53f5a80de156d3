/* Writes each amount given on the command line in Indonesian words, read as
 * rupiah, and reads words back to their number, through the C interface:
 *     $ ./terbilang_c "Rp 1.500.000,50" "seribu lima ratus rupiah"
 *     Rp1.500.000,50: Satu Juta Lima Ratus Ribu Rupiah Lima Puluh Sen
 *     seribu lima ratus rupiah = 1500
 * (SEBUTANGKA_ORDINAL_KE in the options would say "21" as "Kedua Puluh Satu".)
 * Build: cc terbilang.c $(pkg-config --cflags --libs sebutangka) */
#include <sebutangka.h>
#include <stdio.h>
#include <string.h>

int main(int argc, char **argv)
{
    int status = 0;
    for (int i = 1; i < argc; ++i) {
        const char *text = argv[i];
        char words[SEBUTANGKA_WORDS_MAX]; /* holds the words of any amount */
        char number[SEBUTANGKA_NUMBER_MAX]; /* holds any number words say */
        char nominal[128];
        if (sebutangka_words(text, strlen(text), SEBUTANGKA_RUPIAH, words, sizeof words) >= 0) {
            sebutangka_nominal(text, strlen(text), SEBUTANGKA_RUPIAH, nominal, sizeof nominal);
            printf("%s: %s\n", nominal, words);
        } else if (sebutangka_number(text, strlen(text), 0, number, sizeof number) >= 0) {
            printf("%s = %s\n", text, number); /* "1500000,50": digits, "," and decimals */
        } else {
            char problem[256];
            sebutangka_problem(text, strlen(text), SEBUTANGKA_RUPIAH, problem, sizeof problem);
            fprintf(stderr, "%s: %s\n", text, problem);
            status = 1;
        }
    }
    return status;
}
