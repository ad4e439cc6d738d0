#pragma once

// The domain that ends every object identifier and well-known channel name, the same in
// every library.
#define QXV_OBJECT_DOMAIN "qxvsoft.com"
