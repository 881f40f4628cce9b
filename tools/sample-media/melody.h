#pragma once
// A 30-second preview: a short seeded melody with a bass line, chords and a beat.
#include <cstdint>
#include <string>
#include <vector>

constexpr int kPreviewRate = 16000;
constexpr int kPreviewSeconds = 30;

std::vector<int16_t> synthesizePreview(const std::string& seed);
// The samples as a 16-bit mono PCM WAV file.
std::string wavFile(const std::vector<int16_t>& samples, int rate);
