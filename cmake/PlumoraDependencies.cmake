# Third-party libraries, found once for every folder.
find_package(Qt6 REQUIRED COMPONENTS Core Gui Widgets Network PrintSupport DBus Xml Pdf Test)
find_package(OpenImageIO CONFIG REQUIRED)
find_package(exiv2 CONFIG REQUIRED)
find_package(JPEG REQUIRED)
find_package(Threads REQUIRED)
if(PD_BUILD_TESTS)
  find_package(GTest CONFIG REQUIRED)
endif()

# libopencv-imgproc-dev ships no CMake config.
find_path(PD_OPENCV_INCLUDE opencv2/imgproc.hpp PATHS /usr/include/opencv4 REQUIRED)
find_library(PD_OPENCV_CORE opencv_core REQUIRED)
find_library(PD_OPENCV_IMGPROC opencv_imgproc REQUIRED)
if(NOT TARGET pd_opencv)
  add_library(pd_opencv INTERFACE)
  target_include_directories(pd_opencv SYSTEM INTERFACE ${PD_OPENCV_INCLUDE})
  target_link_libraries(pd_opencv INTERFACE ${PD_OPENCV_IMGPROC} ${PD_OPENCV_CORE})
endif()
