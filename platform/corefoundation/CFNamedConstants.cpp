#include "platform/corefoundation/CFNamedConstants.h"

#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>

#include "platform/corefoundation/CFArray.h"
#include "platform/corefoundation/CFDictionary.h"
#include "platform/corefoundation/CFNumber.h"
#include "platform/corefoundation/CFString.h"
#include "platform/corefoundation/ImmortalValue.h"

namespace {

// Symbol name and text of every string constant.
const char* const kStrings[][2] = {
    // Preferences.
    {"kCFPreferencesCurrentApplication", "kCFPreferencesCurrentApplication"},
    {"kCFPreferencesAnyApplication", "kCFPreferencesAnyApplication"},
    {"kCFPreferencesCurrentUser", "kCFPreferencesCurrentUser"},
    {"kCFPreferencesAnyUser", "kCFPreferencesAnyUser"},
    {"kCFPreferencesCurrentHost", "kCFPreferencesCurrentHost"},
    {"kCFPreferencesAnyHost", "kCFPreferencesAnyHost"},
    // Bundle information keys.
    {"kCFBundleInfoDictionaryVersionKey", "CFBundleInfoDictionaryVersion"},
    {"kCFBundleExecutableKey", "CFBundleExecutable"},
    {"kCFBundleIdentifierKey", "CFBundleIdentifier"},
    {"kCFBundleVersionKey", "CFBundleVersion"},
    {"kCFBundleNameKey", "CFBundleName"},
    {"kCFBundleLocalizationsKey", "CFBundleLocalizations"},
    {"kCFBundleDevelopmentRegionKey", "CFBundleDevelopmentRegion"},
    // Image properties: top level.
    {"kCGImagePropertyFileSize", "FileSize"},
    {"kCGImagePropertyPixelWidth", "PixelWidth"},
    {"kCGImagePropertyPixelHeight", "PixelHeight"},
    {"kCGImagePropertyDPIWidth", "DPIWidth"},
    {"kCGImagePropertyDPIHeight", "DPIHeight"},
    {"kCGImagePropertyDepth", "Depth"},
    {"kCGImagePropertyOrientation", "Orientation"},
    {"kCGImagePropertyIsFloat", "IsFloat"},
    {"kCGImagePropertyIsIndexed", "IsIndexed"},
    {"kCGImagePropertyHasAlpha", "HasAlpha"},
    {"kCGImagePropertyColorModel", "ColorModel"},
    {"kCGImagePropertyProfileName", "ProfileName"},
    {"kCGImagePropertyColorModelRGB", "RGB"},
    {"kCGImagePropertyColorModelGray", "Gray"},
    {"kCGImagePropertyColorModelCMYK", "CMYK"},
    {"kCGImagePropertyColorModelLab", "Lab"},
    // Image properties: groups.
    {"kCGImagePropertyTIFFDictionary", "{TIFF}"},
    {"kCGImagePropertyGIFDictionary", "{GIF}"},
    {"kCGImagePropertyJFIFDictionary", "{JFIF}"},
    {"kCGImagePropertyExifDictionary", "{Exif}"},
    {"kCGImagePropertyPNGDictionary", "{PNG}"},
    {"kCGImagePropertyIPTCDictionary", "{IPTC}"},
    {"kCGImagePropertyGPSDictionary", "{GPS}"},
    {"kCGImagePropertyRawDictionary", "{Raw}"},
    {"kCGImagePropertyCIFFDictionary", "{CIFF}"},
    {"kCGImageProperty8BIMDictionary", "{8BIM}"},
    {"kCGImagePropertyDNGDictionary", "{DNG}"},
    {"kCGImagePropertyExifAuxDictionary", "{ExifAux}"},
    {"kCGImagePropertyMakerCanonDictionary", "{MakerCanon}"},
    {"kCGImagePropertyMakerNikonDictionary", "{MakerNikon}"},
    {"kCGImagePropertyMakerMinoltaDictionary", "{MakerMinolta}"},
    {"kCGImagePropertyMakerFujiDictionary", "{MakerFuji}"},
    {"kCGImagePropertyMakerOlympusDictionary", "{MakerOlympus}"},
    {"kCGImagePropertyMakerPentaxDictionary", "{MakerPentax}"},
    // TIFF.
    {"kCGImagePropertyTIFFCompression", "Compression"},
    {"kCGImagePropertyTIFFPhotometricInterpretation", "PhotometricInterpretation"},
    {"kCGImagePropertyTIFFDocumentName", "DocumentName"},
    {"kCGImagePropertyTIFFImageDescription", "ImageDescription"},
    {"kCGImagePropertyTIFFMake", "Make"},
    {"kCGImagePropertyTIFFModel", "Model"},
    {"kCGImagePropertyTIFFOrientation", "Orientation"},
    {"kCGImagePropertyTIFFXResolution", "XResolution"},
    {"kCGImagePropertyTIFFYResolution", "YResolution"},
    {"kCGImagePropertyTIFFResolutionUnit", "ResolutionUnit"},
    {"kCGImagePropertyTIFFSoftware", "Software"},
    {"kCGImagePropertyTIFFTransferFunction", "TransferFunction"},
    {"kCGImagePropertyTIFFDateTime", "DateTime"},
    {"kCGImagePropertyTIFFArtist", "Artist"},
    {"kCGImagePropertyTIFFHostComputer", "HostComputer"},
    {"kCGImagePropertyTIFFCopyright", "Copyright"},
    {"kCGImagePropertyTIFFWhitePoint", "WhitePoint"},
    {"kCGImagePropertyTIFFPrimaryChromaticities", "PrimaryChromaticities"},
    // JFIF.
    {"kCGImagePropertyJFIFVersion", "JFIFVersion"},
    {"kCGImagePropertyJFIFXDensity", "XDensity"},
    {"kCGImagePropertyJFIFYDensity", "YDensity"},
    {"kCGImagePropertyJFIFDensityUnit", "DensityUnit"},
    {"kCGImagePropertyJFIFIsProgressive", "IsProgressive"},
    // Exif.
    {"kCGImagePropertyExifExposureTime", "ExposureTime"},
    {"kCGImagePropertyExifFNumber", "FNumber"},
    {"kCGImagePropertyExifExposureProgram", "ExposureProgram"},
    {"kCGImagePropertyExifSpectralSensitivity", "SpectralSensitivity"},
    {"kCGImagePropertyExifISOSpeedRatings", "ISOSpeedRatings"},
    {"kCGImagePropertyExifOECF", "OECF"},
    {"kCGImagePropertyExifVersion", "ExifVersion"},
    {"kCGImagePropertyExifDateTimeOriginal", "DateTimeOriginal"},
    {"kCGImagePropertyExifDateTimeDigitized", "DateTimeDigitized"},
    {"kCGImagePropertyExifComponentsConfiguration", "ComponentsConfiguration"},
    {"kCGImagePropertyExifCompressedBitsPerPixel", "CompressedBitsPerPixel"},
    {"kCGImagePropertyExifShutterSpeedValue", "ShutterSpeedValue"},
    {"kCGImagePropertyExifApertureValue", "ApertureValue"},
    {"kCGImagePropertyExifBrightnessValue", "BrightnessValue"},
    {"kCGImagePropertyExifExposureBiasValue", "ExposureBiasValue"},
    {"kCGImagePropertyExifMaxApertureValue", "MaxApertureValue"},
    {"kCGImagePropertyExifSubjectDistance", "SubjectDistance"},
    {"kCGImagePropertyExifMeteringMode", "MeteringMode"},
    {"kCGImagePropertyExifLightSource", "LightSource"},
    {"kCGImagePropertyExifFlash", "Flash"},
    {"kCGImagePropertyExifFocalLength", "FocalLength"},
    {"kCGImagePropertyExifSubjectArea", "SubjectArea"},
    {"kCGImagePropertyExifMakerNote", "MakerNote"},
    {"kCGImagePropertyExifUserComment", "UserComment"},
    {"kCGImagePropertyExifSubsecTime", "SubsecTime"},
    {"kCGImagePropertyExifSubsecTimeOrginal", "SubsecTimeOriginal"},
    {"kCGImagePropertyExifSubsecTimeDigitized", "SubsecTimeDigitized"},
    {"kCGImagePropertyExifFlashPixVersion", "FlashPixVersion"},
    {"kCGImagePropertyExifColorSpace", "ColorSpace"},
    {"kCGImagePropertyExifPixelXDimension", "PixelXDimension"},
    {"kCGImagePropertyExifPixelYDimension", "PixelYDimension"},
    {"kCGImagePropertyExifRelatedSoundFile", "RelatedSoundFile"},
    {"kCGImagePropertyExifFlashEnergy", "FlashEnergy"},
    {"kCGImagePropertyExifSpatialFrequencyResponse", "SpatialFrequencyResponse"},
    {"kCGImagePropertyExifFocalPlaneXResolution", "FocalPlaneXResolution"},
    {"kCGImagePropertyExifFocalPlaneYResolution", "FocalPlaneYResolution"},
    {"kCGImagePropertyExifFocalPlaneResolutionUnit", "FocalPlaneResolutionUnit"},
    {"kCGImagePropertyExifSubjectLocation", "SubjectLocation"},
    {"kCGImagePropertyExifExposureIndex", "ExposureIndex"},
    {"kCGImagePropertyExifSensingMethod", "SensingMethod"},
    {"kCGImagePropertyExifFileSource", "FileSource"},
    {"kCGImagePropertyExifSceneType", "SceneType"},
    {"kCGImagePropertyExifCFAPattern", "CFAPattern"},
    {"kCGImagePropertyExifCustomRendered", "CustomRendered"},
    {"kCGImagePropertyExifExposureMode", "ExposureMode"},
    {"kCGImagePropertyExifWhiteBalance", "WhiteBalance"},
    {"kCGImagePropertyExifDigitalZoomRatio", "DigitalZoomRatio"},
    {"kCGImagePropertyExifFocalLenIn35mmFilm", "FocalLenIn35mmFilm"},
    {"kCGImagePropertyExifSceneCaptureType", "SceneCaptureType"},
    {"kCGImagePropertyExifGainControl", "GainControl"},
    {"kCGImagePropertyExifContrast", "Contrast"},
    {"kCGImagePropertyExifSaturation", "Saturation"},
    {"kCGImagePropertyExifSharpness", "Sharpness"},
    {"kCGImagePropertyExifDeviceSettingDescription", "DeviceSettingDescription"},
    {"kCGImagePropertyExifSubjectDistRange", "SubjectDistRange"},
    {"kCGImagePropertyExifImageUniqueID", "ImageUniqueID"},
    {"kCGImagePropertyExifGamma", "Gamma"},
    {"kCGImagePropertyExifCameraOwnerName", "CameraOwnerName"},
    {"kCGImagePropertyExifBodySerialNumber", "BodySerialNumber"},
    {"kCGImagePropertyExifLensSpecification", "LensSpecification"},
    {"kCGImagePropertyExifLensMake", "LensMake"},
    {"kCGImagePropertyExifLensModel", "LensModel"},
    {"kCGImagePropertyExifLensSerialNumber", "LensSerialNumber"},
    // ExifAux.
    {"kCGImagePropertyExifAuxLensInfo", "LensInfo"},
    {"kCGImagePropertyExifAuxLensModel", "LensModel"},
    {"kCGImagePropertyExifAuxSerialNumber", "SerialNumber"},
    {"kCGImagePropertyExifAuxLensID", "LensID"},
    {"kCGImagePropertyExifAuxLensSerialNumber", "LensSerialNumber"},
    {"kCGImagePropertyExifAuxImageNumber", "ImageNumber"},
    {"kCGImagePropertyExifAuxFlashCompensation", "FlashCompensation"},
    {"kCGImagePropertyExifAuxOwnerName", "OwnerName"},
    {"kCGImagePropertyExifAuxFirmware", "Firmware"},
    // GIF.
    {"kCGImagePropertyGIFLoopCount", "LoopCount"},
    {"kCGImagePropertyGIFDelayTime", "DelayTime"},
    {"kCGImagePropertyGIFImageColorMap", "ImageColorMap"},
    {"kCGImagePropertyGIFHasGlobalColorMap", "HasGlobalColorMap"},
    // PNG.
    {"kCGImagePropertyPNGGamma", "Gamma"},
    {"kCGImagePropertyPNGInterlaceType", "InterlaceType"},
    {"kCGImagePropertyPNGXPixelsPerMeter", "XPixelsPerMeter"},
    {"kCGImagePropertyPNGYPixelsPerMeter", "YPixelsPerMeter"},
    {"kCGImagePropertyPNGsRGBIntent", "sRGBIntent"},
    {"kCGImagePropertyPNGChromaticities", "Chromaticities"},
    // GPS.
    {"kCGImagePropertyGPSVersion", "GPSVersion"},
    {"kCGImagePropertyGPSLatitudeRef", "LatitudeRef"},
    {"kCGImagePropertyGPSLatitude", "Latitude"},
    {"kCGImagePropertyGPSLongitudeRef", "LongitudeRef"},
    {"kCGImagePropertyGPSLongitude", "Longitude"},
    {"kCGImagePropertyGPSAltitudeRef", "AltitudeRef"},
    {"kCGImagePropertyGPSAltitude", "Altitude"},
    {"kCGImagePropertyGPSTimeStamp", "TimeStamp"},
    {"kCGImagePropertyGPSSatellites", "Satellites"},
    {"kCGImagePropertyGPSStatus", "Status"},
    {"kCGImagePropertyGPSMeasureMode", "MeasureMode"},
    {"kCGImagePropertyGPSDOP", "DOP"},
    {"kCGImagePropertyGPSSpeedRef", "SpeedRef"},
    {"kCGImagePropertyGPSSpeed", "Speed"},
    {"kCGImagePropertyGPSTrackRef", "TrackRef"},
    {"kCGImagePropertyGPSTrack", "Track"},
    {"kCGImagePropertyGPSImgDirectionRef", "ImgDirectionRef"},
    {"kCGImagePropertyGPSImgDirection", "ImgDirection"},
    {"kCGImagePropertyGPSMapDatum", "MapDatum"},
    {"kCGImagePropertyGPSDestLatitudeRef", "DestLatitudeRef"},
    {"kCGImagePropertyGPSDestLatitude", "DestLatitude"},
    {"kCGImagePropertyGPSDestLongitudeRef", "DestLongitudeRef"},
    {"kCGImagePropertyGPSDestLongitude", "DestLongitude"},
    {"kCGImagePropertyGPSDestBearingRef", "DestBearingRef"},
    {"kCGImagePropertyGPSDestBearing", "DestBearing"},
    {"kCGImagePropertyGPSDestDistanceRef", "DestDistanceRef"},
    {"kCGImagePropertyGPSDestDistance", "DestDistance"},
    {"kCGImagePropertyGPSProcessingMethod", "ProcessingMethod"},
    {"kCGImagePropertyGPSAreaInformation", "AreaInformation"},
    {"kCGImagePropertyGPSDateStamp", "DateStamp"},
    {"kCGImagePropertyGPSDifferental", "Differential"},
    // IPTC.
    {"kCGImagePropertyIPTCObjectTypeReference", "ObjectTypeReference"},
    {"kCGImagePropertyIPTCObjectAttributeReference", "ObjectAttributeReference"},
    {"kCGImagePropertyIPTCObjectName", "ObjectName"},
    {"kCGImagePropertyIPTCEditStatus", "EditStatus"},
    {"kCGImagePropertyIPTCEditorialUpdate", "EditorialUpdate"},
    {"kCGImagePropertyIPTCUrgency", "Urgency"},
    {"kCGImagePropertyIPTCSubjectReference", "SubjectReference"},
    {"kCGImagePropertyIPTCCategory", "Category"},
    {"kCGImagePropertyIPTCSupplementalCategory", "SupplementalCategory"},
    {"kCGImagePropertyIPTCFixtureIdentifier", "FixtureIdentifier"},
    {"kCGImagePropertyIPTCKeywords", "Keywords"},
    {"kCGImagePropertyIPTCContentLocationCode", "ContentLocationCode"},
    {"kCGImagePropertyIPTCContentLocationName", "ContentLocationName"},
    {"kCGImagePropertyIPTCReleaseDate", "ReleaseDate"},
    {"kCGImagePropertyIPTCReleaseTime", "ReleaseTime"},
    {"kCGImagePropertyIPTCExpirationDate", "ExpirationDate"},
    {"kCGImagePropertyIPTCExpirationTime", "ExpirationTime"},
    {"kCGImagePropertyIPTCSpecialInstructions", "SpecialInstructions"},
    {"kCGImagePropertyIPTCActionAdvised", "ActionAdvised"},
    {"kCGImagePropertyIPTCReferenceService", "ReferenceService"},
    {"kCGImagePropertyIPTCReferenceDate", "ReferenceDate"},
    {"kCGImagePropertyIPTCReferenceNumber", "ReferenceNumber"},
    {"kCGImagePropertyIPTCDateCreated", "DateCreated"},
    {"kCGImagePropertyIPTCTimeCreated", "TimeCreated"},
    {"kCGImagePropertyIPTCDigitalCreationDate", "DigitalCreationDate"},
    {"kCGImagePropertyIPTCDigitalCreationTime", "DigitalCreationTime"},
    {"kCGImagePropertyIPTCOriginatingProgram", "OriginatingProgram"},
    {"kCGImagePropertyIPTCProgramVersion", "ProgramVersion"},
    {"kCGImagePropertyIPTCObjectCycle", "ObjectCycle"},
    {"kCGImagePropertyIPTCByline", "By-line"},
    {"kCGImagePropertyIPTCBylineTitle", "By-lineTitle"},
    {"kCGImagePropertyIPTCCity", "City"},
    {"kCGImagePropertyIPTCSubLocation", "Sub-location"},
    {"kCGImagePropertyIPTCProvinceState", "Province/State"},
    {"kCGImagePropertyIPTCCountryPrimaryLocationCode", "Country/PrimaryLocationCode"},
    {"kCGImagePropertyIPTCCountryPrimaryLocationName", "Country/PrimaryLocationName"},
    {"kCGImagePropertyIPTCOriginalTransmissionReference", "OriginalTransmissionReference"},
    {"kCGImagePropertyIPTCHeadline", "Headline"},
    {"kCGImagePropertyIPTCCredit", "Credit"},
    {"kCGImagePropertyIPTCSource", "Source"},
    {"kCGImagePropertyIPTCCopyrightNotice", "CopyrightNotice"},
    {"kCGImagePropertyIPTCContact", "Contact"},
    {"kCGImagePropertyIPTCCaptionAbstract", "Caption/Abstract"},
    {"kCGImagePropertyIPTCWriterEditor", "Writer/Editor"},
    {"kCGImagePropertyIPTCImageType", "ImageType"},
    {"kCGImagePropertyIPTCImageOrientation", "ImageOrientation"},
    {"kCGImagePropertyIPTCLanguageIdentifier", "LanguageIdentifier"},
    {"kCGImagePropertyIPTCStarRating", "StarRating"},
    // Image source and destination options.
    {"kCGImageSourceTypeIdentifierHint", "kCGImageSourceTypeIdentifierHint"},
    {"kCGImageSourceShouldCache", "kCGImageSourceShouldCache"},
    {"kCGImageSourceShouldAllowFloat", "kCGImageSourceShouldAllowFloat"},
    {"kCGImageSourceCreateThumbnailFromImageIfAbsent",
     "kCGImageSourceCreateThumbnailFromImageIfAbsent"},
    {"kCGImageSourceCreateThumbnailFromImageAlways", "kCGImageSourceCreateThumbnailFromImageAlways"},
    {"kCGImageSourceThumbnailMaxPixelSize", "kCGImageSourceThumbnailMaxPixelSize"},
    {"kCGImageSourceCreateThumbnailWithTransform", "kCGImageSourceCreateThumbnailWithTransform"},
    {"kCGImageDestinationLossyCompressionQuality", "kCGImageDestinationLossyCompressionQuality"},
    {"kCGImageDestinationBackgroundColor", "kCGImageDestinationBackgroundColor"},
    // Colour space names.
    {"kCGColorSpaceGenericGray", "kCGColorSpaceGenericGray"},
    {"kCGColorSpaceGenericRGB", "kCGColorSpaceGenericRGB"},
    {"kCGColorSpaceGenericCMYK", "kCGColorSpaceGenericCMYK"},
    {"kCGColorSpaceGenericRGBLinear", "kCGColorSpaceGenericRGBLinear"},
    {"kCGColorSpaceAdobeRGB1998", "kCGColorSpaceAdobeRGB1998"},
    {"kCGColorSpaceSRGB", "kCGColorSpaceSRGB"},
    {"kCGColorSpaceGenericGrayGamma2_2", "kCGColorSpaceGenericGrayGamma2_2"},
    // Core Text attributes.
    {"kCTFontAttributeName", "NSFont"},
    {"kCTForegroundColorAttributeName", "CTForegroundColor"},
    {"kCTForegroundColorFromContextAttributeName", "CTForegroundColorFromContext"},
    {"kCTParagraphStyleAttributeName", "NSParagraphStyle"},
    {"kCTKernAttributeName", "NSKern"},
    {"kCTUnderlineStyleAttributeName", "NSUnderline"},
    {"kCTStrokeWidthAttributeName", "NSStrokeWidth"},
    {"kCTStrokeColorAttributeName", "NSStrokeColor"},
    // Type identifier tag classes and types.
    {"kUTTagClassFilenameExtension", "public.filename-extension"},
    {"kUTTagClassMIMEType", "public.mime-type"},
    {"kUTTagClassNSPboardType", "com.apple.nspboard-type"},
    {"kUTTagClassOSType", "com.apple.ostype"},
    {"kUTTypeItem", "public.item"},
    {"kUTTypeContent", "public.content"},
    {"kUTTypeData", "public.data"},
    {"kUTTypeDirectory", "public.directory"},
    {"kUTTypeFolder", "public.folder"},
    {"kUTTypeVolume", "public.volume"},
    {"kUTTypePackage", "com.apple.package"},
    {"kUTTypeBundle", "com.apple.bundle"},
    {"kUTTypeApplication", "com.apple.application"},
    {"kUTTypeApplicationBundle", "com.apple.application-bundle"},
    {"kUTTypeText", "public.text"},
    {"kUTTypePlainText", "public.plain-text"},
    {"kUTTypeUTF8PlainText", "public.utf8-plain-text"},
    {"kUTTypeRTF", "public.rtf"},
    {"kUTTypeHTML", "public.html"},
    {"kUTTypeXML", "public.xml"},
    {"kUTTypeURL", "public.url"},
    {"kUTTypeFileURL", "public.file-url"},
    {"kUTTypeImage", "public.image"},
    {"kUTTypeJPEG", "public.jpeg"},
    {"kUTTypeJPEG2000", "public.jpeg-2000"},
    {"kUTTypeTIFF", "public.tiff"},
    {"kUTTypePICT", "com.apple.pict"},
    {"kUTTypeGIF", "com.compuserve.gif"},
    {"kUTTypePNG", "public.png"},
    {"kUTTypeQuickTimeImage", "com.apple.quicktime-image"},
    {"kUTTypeAppleICNS", "com.apple.icns"},
    {"kUTTypeBMP", "com.microsoft.bmp"},
    {"kUTTypeICO", "com.microsoft.ico"},
    {"kUTTypePDF", "com.adobe.pdf"},
    {"kUTTypeRawImage", "public.camera-raw-image"},
    {"kUTTypeZipArchive", "public.zip-archive"},
    // Spotlight attributes.
    {"kMDItemWhereFroms", "kMDItemWhereFroms"},
    {"kMDItemFinderComment", "kMDItemFinderComment"},
    {"kMDItemDisplayName", "kMDItemDisplayName"},
    {"kMDItemKind", "kMDItemKind"},
    {"kMDItemContentType", "kMDItemContentType"},
    {"kMDItemContentTypeTree", "kMDItemContentTypeTree"},
    {"kMDItemFSName", "kMDItemFSName"},
    {"kMDItemFSSize", "kMDItemFSSize"},
    {"kMDItemPath", "kMDItemPath"},
    {"kMDItemContentCreationDate", "kMDItemContentCreationDate"},
    {"kMDItemContentModificationDate", "kMDItemContentModificationDate"},
    {"kMDItemPixelWidth", "kMDItemPixelWidth"},
    {"kMDItemPixelHeight", "kMDItemPixelHeight"},
};

const CFTypeRef kNoAllocator = nullptr;

struct Table {
  std::mutex lock;
  std::unordered_map<std::string, const void*> data;
  // Each string constant's reference lives here; data points at it.
  std::unordered_map<std::string, std::unique_ptr<CFStringRef>> strings;

  Table() {
    for (const auto& [name, text] : kStrings) {
      CFStringRef s = CFStringCreateWithUTF8String(text);
      const_cast<CFStringObject*>(s)->makeImmortal();
      auto slot = std::make_unique<CFStringRef>(s);
      data[name] = slot.get();
      strings[name] = std::move(slot);
    }
    data["kCFBooleanTrue"] = &kCFBooleanTrue;
    data["kCFBooleanFalse"] = &kCFBooleanFalse;
    data["kCFNull"] = &kCFNull;
    data["kCFAllocatorDefault"] = &kNoAllocator;
    data["kCFTypeArrayCallBacks"] = &kCFTypeArrayCallBacks;
    data["kCFTypeDictionaryKeyCallBacks"] = &kCFTypeDictionaryKeyCallBacks;
    data["kCFCopyStringDictionaryKeyCallBacks"] = &kCFCopyStringDictionaryKeyCallBacks;
    data["kCFTypeDictionaryValueCallBacks"] = &kCFTypeDictionaryValueCallBacks;
  }
};

Table& table() {
  static ImmortalValue<Table> t;
  return *t;
}

} // namespace

const void* CFNamedConstantAddress(const char* name) {
  if (!name) return nullptr;
  Table& t = table();
  std::lock_guard<std::mutex> g(t.lock);
  auto it = t.data.find(name);
  return it == t.data.end() ? nullptr : it->second;
}

CFStringRef CFNamedConstantString(const char* name) {
  if (!name) return nullptr;
  Table& t = table();
  std::lock_guard<std::mutex> g(t.lock);
  auto it = t.data.find(name);
  auto s = t.strings.find(name);
  if (it == t.data.end() || s == t.strings.end() || it->second != s->second.get()) return nullptr;
  return *s->second;
}

void CFNamedConstantRegister(const char* name, const void* address) {
  if (!name || !address) return;
  Table& t = table();
  std::lock_guard<std::mutex> g(t.lock);
  t.data[name] = address;
}

void CFNamedConstantUnregister(const char* name) {
  if (!name) return;
  Table& t = table();
  std::lock_guard<std::mutex> g(t.lock);
  t.data.erase(name);
}
