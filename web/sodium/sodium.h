// The few calls of libsodium that the sealed files make, for the browser's
// build, where there is no libsodium to link: each is carried out by
// libsodium.js (libsodium itself, compiled by its authors to WebAssembly),
// which the page or Node has loaded as the global `sodium` before the game
// starts. Same algorithms, same bytes: a file sealed here opens on the desktop
// and the other way round.
#pragma once

#include <cstddef>

inline constexpr std::size_t crypto_secretbox_KEYBYTES = 32;
inline constexpr std::size_t crypto_secretbox_NONCEBYTES = 24;
inline constexpr std::size_t crypto_secretbox_MACBYTES = 16;

extern "C" {

// 0 when libsodium.js is there and ready, -1 otherwise.
int sodium_init();
int crypto_generichash(unsigned char* out, std::size_t outlen, const unsigned char* in,
                       unsigned long long inlen, const unsigned char* key, std::size_t keylen);
int crypto_secretbox_easy(unsigned char* c, const unsigned char* m, unsigned long long mlen,
                          const unsigned char* n, const unsigned char* k);
// -1 when the box does not open: changed bytes or another key.
int crypto_secretbox_open_easy(unsigned char* m, const unsigned char* c, unsigned long long clen,
                               const unsigned char* n, const unsigned char* k);
void randombytes_buf(void* buf, std::size_t size);
}
