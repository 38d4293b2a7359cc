// The league's web page: one HTML5 document with its style inline, readable without scripts.
#include <string>

#include "league/league_bulletins.h"
#include "league/league_listing.h"
#include "platform/cp437.h"
#include "platform/text.h"

namespace {

// The text as UTF-8 from the PC character set, with the five HTML specials escaped.
std::string html(std::string_view text) {
    std::string out;
    // Conversion comes before escaping. In UTF-8 every byte of a character outside ASCII is 128 or
    // above, so none of them can match one of the specials, and going byte by byte is enough.
    for (char c : cp437TextToUtf8(text)) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            case '\'':
                out += "&#39;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

// Goes into the page's style element as it stands, without html(): a style element is raw text,
// where an escaped quote would not turn back into a quote. Class n right-aligns the number
// columns; cell() sets it on the data cells.
constexpr const char* kStyle =
    "body{background:#000080;color:#fff;font-family:\"DejaVu Sans Mono\",monospace;margin:0}"
    "main{max-width:60em;margin:0 auto;padding:1em}"
    "h1{color:#ff55ff;letter-spacing:.3em;font-size:1.6em}"
    "h2{color:#ff5555;font-size:1.2em;margin-top:2em}"
    "p{color:#ffff55}"
    "table{border-collapse:collapse;width:100%}"
    "caption{text-align:left;color:#55ffff;padding:.4em 0}"
    "th{color:#55ffff;text-align:left;border-bottom:2px solid #aaa;padding:.3em .6em}"
    "td{padding:.25em .6em;border-bottom:1px solid #3333aa;color:#55ff55}"
    "td.n,th.n{text-align:right}"
    "tbody tr:nth-child(odd){background:#00006a}";

// Puts the text in unescaped, so names, dates and anything else that may hold a special must go
// through html() first. The callers here leave that out for figures alone.
std::string cell(const std::string& text, bool number = false) {
    return number ? "<td class=\"n\">" + text + "</td>" : "<td>" + text + "</td>";
}

std::string playerRows(const LeagueTable& table) {
    std::string rows;
    // The rank is the position in table.players. The order is taken as it comes, and equal scores
    // get successive numbers, such as 3 and 4.
    int rank = 0;
    for (const TablePlayer& entry : table.players) {
        rows += "<tr>" + cell(std::to_string(++rank), true) + cell(html(entry.player.name)) +
                cell(html(boardName(table, entry.board))) +
                cell(trimSpaces(numberText(entry.player.score)), true) +
                cell(std::to_string(entry.player.gameSets), true) +
                cell(html(entry.player.lastPlayDate)) + "</tr>\n";
    }
    // The colspan equals the number of columns in the header row that leaguePage writes and in the
    // rows above; a column added there has to be counted here too.
    if (rows.empty()) rows = "<tr><td colspan=\"6\">No scores yet this month.</td></tr>\n";
    return rows;
}

std::string hallOfFame(const LeagueTable& table) {
    // With no entries the whole section is left out, heading included.
    if (table.hallOfFame.empty()) return "";
    std::string out =
        "<h2>League Hall of Fame</h2>\n<table>\n<thead><tr><th scope=\"col\">Month</th>"
        "<th scope=\"col\">Champion</th><th scope=\"col\">Board</th>"
        "<th scope=\"col\" class=\"n\">Score</th></tr></thead>\n<tbody>\n";
    // Walks the list from its end, so the entry stored last becomes the top row.
    for (auto entry = table.hallOfFame.rbegin(); entry != table.hallOfFame.rend(); ++entry)
        out += "<tr>" + cell(html(monthName(entry->month))) +
               cell(html(entry->champion.player.name)) +
               cell(html(boardName(table, entry->champion.board))) +
               cell(trimSpaces(numberText(entry->champion.player.score)), true) + "</tr>\n";
    return out + "</tbody>\n</table>\n";
}

std::string boardList(const LeagueTable& table) {
    std::string out = "<h2>Boards</h2>\n<ul>\n";
    for (const LeagueBoard& board : table.boards)
        out += "<li>" + html(board.name) + " (" + html(ftnAddressText(board.address)) + ")</li>\n";
    return out + "</ul>\n";
}

}  // namespace

std::string leaguePage(const LeagueTable& table) {
    // The league's name and the month are escaped once here because each goes into the page twice:
    // the name in the title and the opening paragraph, the month in that paragraph and the
    // caption.
    const std::string league = html(table.header.league);
    const std::string month = html(monthName(table.header.month));
    return "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
           "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
           "<title>LEXIDIE league: " +
           league + "</title>\n<style>" + kStyle +
           "</style>\n</head>\n<body>\n<main>\n<h1>LEXIDIE League</h1>\n<p>" + league +
           " &ndash; " + month + "</p>\n<table>\n<caption>Top players of " + month +
           "</caption>\n<thead><tr><th scope=\"col\" class=\"n\">#</th><th "
           "scope=\"col\">Player</th>"
           "<th scope=\"col\">Board</th><th scope=\"col\" class=\"n\">Score</th>"
           "<th scope=\"col\" class=\"n\">Game sets</th><th scope=\"col\">Last play</th></tr>"
           "</thead>\n<tbody>\n" +
           playerRows(table) + "</tbody>\n</table>\n" + hallOfFame(table) + boardList(table) +
           "</main>\n</body>\n</html>\n";
}
