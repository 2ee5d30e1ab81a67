// The key texts of image property dictionaries and of the reader's and
// writer's options, as the system image reader files them.
#pragma once

namespace ImagePropertyKeys {

// Top level of an image's dictionary.
inline constexpr char PixelWidth[] = "PixelWidth";
inline constexpr char PixelHeight[] = "PixelHeight";
inline constexpr char Depth[] = "Depth";
inline constexpr char DPIWidth[] = "DPIWidth";
inline constexpr char DPIHeight[] = "DPIHeight";
inline constexpr char Orientation[] = "Orientation";
inline constexpr char HasAlpha[] = "HasAlpha";
inline constexpr char IsFloat[] = "IsFloat";
inline constexpr char IsIndexed[] = "IsIndexed";
inline constexpr char ColorModel[] = "ColorModel";
inline constexpr char ProfileName[] = "ProfileName";
inline constexpr char FileSize[] = "FileSize";
// Ours, beside the system's keys: the file's whole XMP packet as text, so
// that a file written with the dictionary keeps every XMP property.
inline constexpr char XMPPacket[] = "XMPPacket";

inline constexpr char ColorModelRGB[] = "RGB";
inline constexpr char ColorModelGray[] = "Gray";
inline constexpr char ColorModelCMYK[] = "CMYK";
inline constexpr char ColorModelLab[] = "Lab";

// Groups.
inline constexpr char TIFFGroup[] = "{TIFF}";
inline constexpr char ExifGroup[] = "{Exif}";
inline constexpr char ExifAuxGroup[] = "{ExifAux}";
inline constexpr char IPTCGroup[] = "{IPTC}";
inline constexpr char GPSGroup[] = "{GPS}";
inline constexpr char JFIFGroup[] = "{JFIF}";
inline constexpr char PNGGroup[] = "{PNG}";
inline constexpr char GIFGroup[] = "{GIF}";

// Members of the groups that the codecs fill or read themselves.
inline constexpr char TIFFXResolution[] = "XResolution";
inline constexpr char TIFFYResolution[] = "YResolution";
inline constexpr char TIFFResolutionUnit[] = "ResolutionUnit";
inline constexpr char TIFFArtist[] = "Artist";
inline constexpr char TIFFCopyright[] = "Copyright";
inline constexpr char TIFFSoftware[] = "Software";
inline constexpr char TIFFImageDescription[] = "ImageDescription";
inline constexpr char TIFFDateTime[] = "DateTime";
inline constexpr char TIFFCompression[] = "Compression";
inline constexpr char TIFFPhotometricInterpretation[] = "PhotometricInterpretation";
inline constexpr char JFIFVersion[] = "JFIFVersion";
inline constexpr char JFIFXDensity[] = "XDensity";
inline constexpr char JFIFYDensity[] = "YDensity";
inline constexpr char JFIFDensityUnit[] = "DensityUnit";
inline constexpr char JFIFIsProgressive[] = "IsProgressive";
inline constexpr char ExifColorSpace[] = "ColorSpace";
inline constexpr char GIFLoopCount[] = "LoopCount";
inline constexpr char PNGInterlaceType[] = "InterlaceType";

// Writer options.
inline constexpr char LossyCompressionQuality[] = "kCGImageDestinationLossyCompressionQuality";

// Reader options.
inline constexpr char ShouldCache[] = "kCGImageSourceShouldCache";
inline constexpr char TypeIdentifierHint[] = "kCGImageSourceTypeIdentifierHint";
inline constexpr char CreateThumbnailFromImageIfAbsent[] =
    "kCGImageSourceCreateThumbnailFromImageIfAbsent";
inline constexpr char CreateThumbnailFromImageAlways[] =
    "kCGImageSourceCreateThumbnailFromImageAlways";
inline constexpr char ThumbnailMaxPixelSize[] = "kCGImageSourceThumbnailMaxPixelSize";
inline constexpr char CreateThumbnailWithTransform[] = "kCGImageSourceCreateThumbnailWithTransform";

} // namespace ImagePropertyKeys
