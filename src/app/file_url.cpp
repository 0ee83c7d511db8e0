/*
 * Lets GLib build the URL and turns its GError into an exception.
 */
#include "app/file_url.h"

#include <glib.h>

#include <memory>
#include <stdexcept>

std::string FileUrl(const std::filesystem::path& file) {
  GError* error = nullptr;
  const std::unique_ptr<gchar, decltype(&g_free)> uri(g_filename_to_uri(file.c_str(), nullptr, &error), &g_free);
  if (!uri) {
    // Copied first, since g_error_free frees the message too.
    const std::string reason = error->message;
    g_error_free(error);
    throw std::invalid_argument(reason);
  }
  return uri.get();
}
