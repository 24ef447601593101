# The demo art generator (tools/artgen): draws the pictures, sprite sheets, armatures and skeletons that the
# description files tools/art/*.art give. Its output is committed under content/; `tools/dev.sh art` runs it,
# and the test art.up_to_date fails when the committed files no longer match their descriptions.
file(GLOB ORVIX_ARTGEN_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tools/artgen/*.cpp)
add_executable(orvix_artgen ${ORVIX_ARTGEN_SOURCES})
target_compile_options(orvix_artgen PRIVATE ${ORVIX_WARNINGS})
target_link_libraries(orvix_artgen PRIVATE PNG::PNG Freetype::Freetype nlohmann_json::nlohmann_json)
