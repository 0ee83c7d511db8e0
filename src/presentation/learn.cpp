#include "presentation/learn.h"

Engine::Ref<Learn> Learn::Instance;

void Learn::ResetClassState() { Instance = nullptr; }

void Learn::Start() { Instance = this; }
