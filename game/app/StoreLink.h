// The maker's developer page in the store, opened by every more-apps button.
#pragma once

#include <string>

/// Default address; `--store-url` replaces it for a run.
constexpr const char* kDeveloperPageUrl = "https://play.google.com/store/apps/dev?id=brindlecove";

const std::string& storeUrl();
void setStoreUrl(std::string url);
/// Shows the grown-ups' gate; once it is passed, opens the developer page
/// (the engine traces it as "url").
void openStorePage();
