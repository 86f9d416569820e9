# The browser page of the `tintmoor` target. The compiler writes index.html (shell.html with
# web-page.js), index.js, index.worker.js (the game's threads) and index.wasm into
# web-emitted/; scripts/web-package.py then writes the site into TINTMOOR_WEB_OUT: the page
# with web-boot.js and the build's file table, the engine and every resource under hashed
# names, the service worker, the manifest and the icons (scripts/web-icons.py). Threads need
# shared memory, which browsers give only to a cross-origin isolated page: scripts/web-serve.mjs
# sends the two headers, and on a host that does not the service worker adds them.
set(TINTMOOR_WEB_OUT ${PROJECT_BINARY_DIR}/site CACHE PATH "Where the browser build's page goes")
set(TINTMOOR_WEB_FONT /usr/share/fonts/truetype/wqy/wqy-microhei.ttc CACHE FILEPATH
  "The CJK font packed into the page, at the path the font cache looks for")
set(web_dir ${PROJECT_SOURCE_DIR}/engine/platform/web)
# The font packed is cut down to the characters of the game's texts (scripts/web-font.py):
# the whole font is half the download.
file(GLOB_RECURSE web_text_sources CONFIGURE_DEPENDS
  ${PROJECT_SOURCE_DIR}/src/*.cpp ${PROJECT_SOURCE_DIR}/src/*.h
  ${PROJECT_SOURCE_DIR}/engine/*.cpp ${PROJECT_SOURCE_DIR}/engine/*.h
  ${PROJECT_SOURCE_DIR}/res/*.json ${PROJECT_SOURCE_DIR}/res/*.csb
  ${PROJECT_SOURCE_DIR}/res/*.txt ${PROJECT_SOURCE_DIR}/res/*.atlas)
set(web_font ${CMAKE_CURRENT_BINARY_DIR}/web-font/game-font.ttf)
add_custom_command(OUTPUT ${web_font}
  COMMAND ${PROJECT_SOURCE_DIR}/scripts/web-font.py ${TINTMOOR_WEB_FONT} ${web_font}
  DEPENDS ${PROJECT_SOURCE_DIR}/scripts/web-font.py ${TINTMOOR_WEB_FONT} ${web_text_sources}
  COMMENT "Cutting the font down to the game's texts")
add_custom_target(tintmoor_web_font DEPENDS ${web_font})
add_dependencies(tintmoor tintmoor_web_font)
# A file, not a command-line list: CMake would mangle the '$' of these names.
file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/web-library-funcs.json [=[["$autoResumeAudioContext","$dynCall"]]=])
set(web_emitted ${CMAKE_CURRENT_BINARY_DIR}/web-emitted)
set(web_icons ${CMAKE_CURRENT_BINARY_DIR}/web-icons)
add_custom_command(OUTPUT ${web_icons}/icon-512.png
  COMMAND ${PROJECT_SOURCE_DIR}/scripts/web-icons.py ${PROJECT_SOURCE_DIR}/res ${web_icons}
  DEPENDS ${PROJECT_SOURCE_DIR}/scripts/web-icons.py ${PROJECT_SOURCE_DIR}/res/atlas/books.png
    ${PROJECT_SOURCE_DIR}/res/atlas/ui.png
  COMMENT "Drawing the home-screen icons from the game's art")
add_custom_target(tintmoor_web_icons DEPENDS ${web_icons}/icon-512.png)
add_dependencies(tintmoor tintmoor_web_icons)
set_target_properties(tintmoor PROPERTIES OUTPUT_NAME index SUFFIX ".html"
  RUNTIME_OUTPUT_DIRECTORY ${web_emitted})
# The site is packed again after each link, and whenever a resource changed.
file(GLOB_RECURSE web_resources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/res/*)
add_custom_target(tintmoor_web_site ALL
  COMMAND ${PROJECT_SOURCE_DIR}/scripts/web-package.py ${web_emitted} ${TINTMOOR_WEB_OUT}
    --res ${PROJECT_SOURCE_DIR}/res --font ${web_font} ${TINTMOOR_WEB_FONT}
    --web ${web_dir} --icons ${web_icons}
  DEPENDS tintmoor ${PROJECT_SOURCE_DIR}/scripts/web-package.py ${web_dir}/sw.js
    ${web_dir}/web-boot.js ${web_dir}/manifest.webmanifest ${web_resources}
  COMMENT "Packing the site into ${TINTMOOR_WEB_OUT}")
target_link_options(tintmoor PRIVATE
  "SHELL:--shell-file ${web_dir}/shell.html"
  "SHELL:--pre-js ${web_dir}/web-page.js"
  -lidbfs.js
  # The page writes the fetched files into the file system itself.
  -sFORCE_FILESYSTEM=1
  # Workers made before the game starts, so a thread the game starts runs at once (a page
  # cannot make one while the game waits for it); more are made when asked for.
  -sPTHREAD_POOL_SIZE=8
  # A heap that grows as pictures open, rather than a large one reserved up front that a
  # small phone may refuse; growth only slows JavaScript's view of the heap, which the game
  # barely uses.
  -sALLOW_MEMORY_GROWTH=1 -Wno-pthreads-mem-growth
  -sINITIAL_MEMORY=67108864
  -sENVIRONMENT=web,worker
  -sMINIFY_HTML=0
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_CURRENT_BINARY_DIR}/web-library-funcs.json)
set_property(TARGET tintmoor APPEND PROPERTY LINK_DEPENDS ${web_dir}/shell.html
  ${web_dir}/web-page.js)
