#!/usr/bin/env python3
"""Prints the password digests that trophy_document_test.cpp expects,
computed apart from the C++ code, with the constants the score server
shares with the game."""

MODULUS = 4294967291
MASK = 0x5A3C
INITIAL_STATE = [0x67452301, 0xEFCDAB89, 0x98BADCFE, 0x10325476]
SEEDS = [3, 5]
WORD = 0xFFFFFFFF


def digest(password: bytes) -> str:
    block = (password[:64] + bytes(64))[:64]
    table = SEEDS + [0] * 62
    for k in range(2, 32):
        table[k] = (table[k - 1] + table[k - 2]) & WORD
    for k in range(32, 64):
        table[k] = table[63 - k]
    a, b, c, d = INITIAL_STATE
    mixes = [
        lambda a, b, c, d: (a | b) & (c | d),
        lambda a, b, c, d: a | b | c | d,
        lambda a, b, c, d: (b & ~a & WORD) | (c & ~d & WORD),
        lambda a, b, c, d: (a & ~b & WORD) ^ (d & ~c & WORD),
    ]
    for p in range(64):
        signed = block[p] - 256 if block[p] >= 128 else block[p]
        x = ((table[p] * p) & WORD) | MASK | (signed & WORD)
        for mix in mixes:
            a = (a + mix(d, c, b, x)) % MODULUS
            b = (b + mix(c, d, a, x)) % MODULUS
            c = (c + mix(b, a, d, x)) % MODULUS
            d = (d + mix(a, b, c, x)) % MODULUS
    return "".join("%x" % word for word in (a, b, c, d))


if __name__ == "__main__":
    for password in [b"", b"secret", "pässword".encode(), b"0123456789" * 7]:
        print(repr(password), digest(password))
