// Opening an image file as a framework picture, as the framework's
// FolderItem.OpenAsPicture does: through the system's image reader.
#pragma once

#include "platform/framework/FolderItem.h"
#include "platform/framework/Picture.h"

// The file's first image at depth 32, its transparency as the mask; nil when
// the file is missing or cannot be read as a picture. Upright turns it as the
// file's orientation says (Picture.Open), otherwise the stored pixels come as
// they are (FolderItem.OpenAsPicture).
PictureRef OpenAsPicture(const FolderItem& file, bool upright = false);

// The program's own pictures (its resources' icons and screens): PNG files
// through Qt's reader, so that start-up does without OpenImageIO; any other
// file as OpenAsPicture.
PictureRef OpenResourcePicture(const FolderItem& file);
