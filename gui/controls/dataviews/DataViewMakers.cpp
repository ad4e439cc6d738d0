#include "gui/controls/dataviews/DataViewMakers.h"

DataViewMakers& GetDataViewMakers()
{
    static DataViewMakers makers;
    return makers;
}
