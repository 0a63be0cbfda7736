/*
 * Gives the built-in XHTML report page. The page carries the %title% placeholder, and the headings
 * of its sections come in a fixed order. Every line ends in CR LF.
 */
#include "files/reporttemplate.h"

const QString& BuiltInReportTemplate() {
    // The page's full text and its placeholders come with the report page; this skeleton
    // carries the headings a language replaces.
    static const QString page =
        QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
                       "<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Strict//EN\" "
                       "\"http://www.w3.org/TR/xhtml1/DTD/xhtml1-strict.dtd\">\r\n"
                       "<html xmlns=\"http://www.w3.org/1999/xhtml\">\r\n"
                       "<head><title>%title%</title></head>\r\n"
                       "<body>\r\n"
                       "<h1>%title%</h1>\r\n"
                       "<h2>OVERALL SUMMARY RESULTS</h2>\r\n"
                       "<h3>MCM results</h3>\r\n"
                       "<h3>GUM results</h3>\r\n"
                       "<h2>GENERAL RESULTS</h2>\r\n"
                       "<h2>MONTE CARLO SIMULATION RESULTS</h2>\r\n"
                       "<h2>COMPREHENSIVE MATHEMATHICAL MODEL</h2>\r\n"
                       "<h2>QUANTITIES AND SIMULATION DATA</h2>\r\n"
                       "</body>\r\n"
                       "</html>\r\n");
    // The function-local static is built once on first use, so the returned reference stays valid
    // for the rest of the program.
    return page;
}
