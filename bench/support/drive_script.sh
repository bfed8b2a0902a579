#!/bin/sh
# Writes to stdout a --script that drives the machine round level 0's yard: throttle for
# 3 s, then reverse, steering a little each way, so it shuttles for the whole run instead of
# resting against a wall (the Godot peer's own run drives too).
awk 'BEGIN {
    printf "{\"steps\": ["
    for (i = 0; i < 220; i++) {
        t = 2 + 3.2 * i; steer = int(i / 2) % 2 ? "RightArrow" : "LeftArrow"
        printf "%s{\"at\": %.2f, \"key_down\": \"UpArrow\"},", i ? "," : "", t
        printf "{\"at\": %.2f, \"key_down\": \"%s\"},{\"at\": %.2f, \"key_up\": \"%s\"},", t + 0.5, steer, t + 1.5, steer
        printf "{\"at\": %.2f, \"key_up\": \"UpArrow\"},", t + 3
        printf "{\"at\": %.2f, \"key_down\": \"R\"},{\"at\": %.2f, \"key_up\": \"R\"}", t + 3.02, t + 3.1
    }
    print "]}" }'
