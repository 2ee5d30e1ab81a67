// The declaration strings under which the plug-in libraries register their
// members and the program binds them. They are matched exactly, blanks and
// all, so both sides take them from here.
#pragma once

namespace Declarations {

// ZevevadOzevaru part 18
inline constexpr char kRedEyeReduction[] =
    "RedEyeReduction(p as Picture,threshold as Integer,mask as Picture,progress as "
    "IProgressHandler) as Picture";
inline constexpr char kOilPaintFilter[] =
    "OilPaintFilter(p as Picture,brushSize as Integer,smoothness as Integer,mask as "
    "Picture,progress as IProgressHandler) as Picture";
// ZevevadOzevaru part 9
inline constexpr char kWaterDrops[] =
    "WaterDrops(src as Picture,largestDropSize as Integer, density as Integer,mask as "
    "Picture,progress as IProgressHandler) as Picture";
// ZevevadOzevaru part 7
inline constexpr char kDiffuse[] =
    "Diffuse(src as Picture,radius as Integer,blur as Boolean,mask as Picture,progress as "
    "IProgressHandler) as Picture";
// ZevevadOzevaru part 22
inline constexpr char kWave[] =
    "Wave(src as Picture,waves as Double,backColor as Color,mask as Picture,progress as "
    "IProgressHandler) as Picture";
// Kelvanto HDR Helper
inline constexpr char kHDRDataToRBPicture[] =
    "HDRDataToRBPicture( width as Integer, height as Integer, data as MemoryBlock ) as Picture";
inline constexpr char kHDRAutoContrast[] =
    "HDRAutoContrast( data as MemoryBlock, rvalue as MemoryBlock )";
inline constexpr char kPictureToCGImage[] = "PictureToCGImage( inPicture as Picture ) as Integer";

// ZevevadOzevaru part 19: the kit's filter base and the texture renderer.
inline constexpr char kMPImageFilter[] = "MPImageFilter";
inline constexpr char kTextureRenderer[] = "TextureRenderer";
inline constexpr char kRenderClouds[] =
    "RenderClouds(source as Picture,mask as Picture) as Picture";
inline constexpr char kRenderWood[] = "RenderWood(source as Picture,mask as Picture) as Picture";
inline constexpr char kRenderWoodRings[] =
    "RenderWood(source as Picture,rings as Double,mask as Picture) as Picture";
inline constexpr char kRenderMarble[] =
    "RenderMarble(source as Picture,mask as Picture) as Picture";
inline constexpr char kRenderTextile[] =
    "RenderTextile(source as Picture,mask as Picture) as Picture";
inline constexpr char kRenderLabyrinth[] =
    "RenderLabyrinth(source as Picture,mask as Picture) as Picture";

// ZevevadOzevaru part 8
inline constexpr char kBarrelDistortion[] = "BarrelDistortion";
inline constexpr char kConstructor[] = "Constructor()";
inline constexpr char kReset[] = "Reset()";
inline constexpr char kApplyEffect[] =
    "ApplyEffect(src as Picture, progress as IProgressHandler) as Picture";

} // namespace Declarations
