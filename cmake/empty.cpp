// Keeps every folder library non-empty while its folder has no sources yet.
