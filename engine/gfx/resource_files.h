// Resource-path helpers for picture and sound files; thin forwards to the content Resources.
#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

namespace glim::resource_files {

/// The content folder (same as Resources::root()).
std::string contentRoot();
/// Same as Resources::setRoot (which also drops the resource cache).
void setContentRoot(std::string root);
/// Same as Resources::isSafe.
bool isSafeResourcePath(std::string_view path);
/// The first existing <root>/<path><ext> for the extensions (".png" or "png") in order; nothing
/// when the path is unsafe (logged) or no file exists.
std::optional<std::string> find(std::string_view resourcePath,
                                std::initializer_list<const char*> extensions);

}  // namespace glim::resource_files
