/*
 * Carries out the libsodium calls declared in the header by handing each to the global `sodium`
 * object in JavaScript. The C entry points take pointers and lengths. The EM_JS bodies copy the
 * input bytes out of the WebAssembly heap with HEAPU8.slice, call the matching libsodium.js
 * function, and write its result back at the output pointer. No body checks that `sodium` is
 * loaded; sodium_init is where that check is made.
 */
#include "sodium.h"

#include <emscripten.h>

namespace {

// Pointers and lengths cross into JavaScript as 32-bit numbers; the texts
// sealed here are a few kilobytes.
// clang-format off
EM_JS(int, sodiumLoaded, (), {
  return typeof globalThis.sodium === 'object' &&
         typeof globalThis.sodium.crypto_secretbox_easy === 'function' ? 1 : 0;
});

// An empty key passes null, which gives an unkeyed hash; out must hold outLength bytes.
EM_JS(void, keyedHash, (unsigned char* out, std::size_t outLength, const unsigned char* message,
                        std::size_t length, const unsigned char* key, std::size_t keyLength), {
  const digest = globalThis.sodium.crypto_generichash(
      outLength, HEAPU8.slice(message, message + length),
      keyLength > 0 ? HEAPU8.slice(key, key + keyLength) : null);
  HEAPU8.set(digest, out);
});

// The box is the 16-byte tag followed by the ciphertext, so out must hold length + 16 bytes.
EM_JS(void, sealBox, (unsigned char* out, const unsigned char* message, std::size_t length,
                   const unsigned char* nonce, const unsigned char* key), {
  const box = globalThis.sodium.crypto_secretbox_easy(
      HEAPU8.slice(message, message + length), HEAPU8.slice(nonce, nonce + 24),
      HEAPU8.slice(key, key + 32));
  HEAPU8.set(box, out);
});

EM_JS(int, openBox, (unsigned char* out, const unsigned char* box, std::size_t length,
                  const unsigned char* nonce, const unsigned char* key), {
  try {
    // libsodium.js throws when the tag does not match, which becomes -1; on success out receives
    // length - 16 bytes.
    const message = globalThis.sodium.crypto_secretbox_open_easy(
        HEAPU8.slice(box, box + length), HEAPU8.slice(nonce, nonce + 24),
        HEAPU8.slice(key, key + 32));
    HEAPU8.set(message, out);
    return 0;
  } catch (e) {
    return -1;
  }
});

EM_JS(void, randomBytes, (unsigned char* out, std::size_t size), {
  HEAPU8.set(globalThis.sodium.randombytes_buf(size), out);
});
// clang-format on

}  // namespace

extern "C" {

int sodium_init() {
  return sodiumLoaded() ? 0 : -1;
}

int crypto_generichash(unsigned char* out, std::size_t outlen, const unsigned char* in,
                       unsigned long long inlen, const unsigned char* key, std::size_t keylen) {
  keyedHash(out, outlen, in, static_cast<std::size_t>(inlen), key, keylen);
  return 0;
}

int crypto_secretbox_easy(unsigned char* c, const unsigned char* m, unsigned long long mlen,
                          const unsigned char* n, const unsigned char* k) {
  sealBox(c, m, static_cast<std::size_t>(mlen), n, k);
  return 0;
}

int crypto_secretbox_open_easy(unsigned char* m, const unsigned char* c, unsigned long long clen,
                               const unsigned char* n, const unsigned char* k) {
  // Bytes shorter than the tag cannot be a box, so they are refused before reaching JavaScript.
  if (clen < crypto_secretbox_MACBYTES) return -1;
  return openBox(m, c, static_cast<std::size_t>(clen), n, k);
}

void randombytes_buf(void* buf, std::size_t size) {
  randomBytes(static_cast<unsigned char*>(buf), size);
}
}
