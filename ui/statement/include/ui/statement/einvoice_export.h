#pragma once

#include "statement/einvoice.h"
#include "ui/statement/office.h"

// The office as the seller of an electronic invoice: its fields as they are kept, in UTF-8.
statement::Seller SellerOf(const Office& office);
