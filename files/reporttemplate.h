#pragma once
// The XHTML page template of the report.

#include <QString>

// The built-in template (English headings).
const QString& BuiltInReportTemplate();
