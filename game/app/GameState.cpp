#include "app/GameState.h"

bool isIphone5 = false;
int i5_Width = 0;
int whichLevelSelected = 0;
int whichFoodLevel = 0;
int whichlevel = 0;
bool isVideo[kVideoPages] = {};
bool isFromMainScreen = false;
bool isGameLoaded = false;
bool isLoadingScreen = false;
bool isExitShow = false;
bool isEndPopShow = false;
int WHichBhel_VegCutting = 1;
int lastGateSum = 0;

void resetGameState() {
    isIphone5 = false;
    i5_Width = 0;
    whichLevelSelected = 0;
    whichFoodLevel = 0;
    whichlevel = 0;
    for (bool& v : isVideo) {
        v = false;
    }
    isFromMainScreen = false;
    isGameLoaded = false;
    isLoadingScreen = false;
    isExitShow = false;
    isEndPopShow = false;
    WHichBhel_VegCutting = 1;
    lastGateSum = 0;
}

void clearOverlayFlags() {
    isLoadingScreen = false;
    isExitShow = false;
}
