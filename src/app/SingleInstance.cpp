#include "app/SingleInstance.h"

bool AnotherCopyRuns(const TMarkerAnswer& answer) {
    // A handle comes back only with "already exists"; any other code then is left over.
    if (answer.Handle)
        return answer.Error == MarkerAlreadyExists;
    return answer.Error == MarkerAlreadyExists || answer.Error == MarkerAccessDenied;
}

bool MayStart(const TMarkerAnswer& answer, TStartMode mode) {
    return !AnotherCopyRuns(answer) || RunsBesideAnotherCopy(mode);
}
