#pragma once
// Deterministic artwork for the sample content: covers, photos, avatars, portraits.
#include <QImage>
#include <QString>

// `stem` is the file name without size and extension ("cover-mare-alta"); its prefix
// picks the kind of picture and its text seeds the design. `label` is the lettering.
QImage drawArtwork(const QString& stem, const QString& label, int width, int height);
