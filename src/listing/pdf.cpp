// The PDF document around the pages: it begins with the page writer as the consumer
// of the document buffer and ends with the fonts, the bookmarks, the page tree, the
// document information and the catalog.
#include "pdf.h"

#include <memory>

#include "output.h"
#include "pdf_page.h"
#include "pdf_text.h"

namespace {

struct PdfRun {
    explicit PdfRun(const PdfLayout &layout) : layout(layout) {}
    PdfLayout layout;
    PdfDocument document;
    PdfFonts fonts{document};
    std::unique_ptr<PdfPageWriter> writer;
};

PdfRun *run = nullptr;

void take(const char *bytes, std::size_t count)
{
    run->writer->take(bytes, count);
}

TitleBytes title_bytes(const PdfLayout &layout)
{
    return layout.utf8 ? TitleBytes::UTF8 : layout.latin1 ? TitleBytes::WINDOWS_1252 : TitleBytes::LATIN1;
}

// The bookmarks, one level: each a file's first page, in the order of the files.
int write_outlines(PdfDocument &document, const std::vector<PdfOutline> &outlines, TitleBytes as)
{
    if (outlines.empty())
        return 0;
    int root = document.reserve();
    std::vector<int> items;
    for (std::size_t i = 0; i < outlines.size(); ++i)
        items.push_back(document.reserve());
    for (std::size_t i = 0; i < outlines.size(); ++i) {
        std::string item = "<< /Title " + text_string(outlines[i].title, as) + " /Parent " + std::to_string(root) +
                           " 0 R /Dest [" + std::to_string(outlines[i].page) + " 0 R /XYZ null null null]";
        if (i > 0)
            item += " /Prev " + std::to_string(items[i - 1]) + " 0 R";
        if (i + 1 < outlines.size())
            item += " /Next " + std::to_string(items[i + 1]) + " 0 R";
        document.object(items[i], item + " >>");
    }
    document.object(root, "<< /Type /Outlines /First " + std::to_string(items.front()) + " 0 R /Last " +
                              std::to_string(items.back()) + " 0 R /Count " + std::to_string(items.size()) + " >>");
    return root;
}

// The pages' labels: each input's title and its page numbers from 1, as the headers
// number them.
std::string page_labels(const std::vector<PdfLabel> &labels, TitleBytes as)
{
    if (labels.empty())
        return {};
    std::string nums = " /PageLabels << /Nums [";
    for (const PdfLabel &label : labels)
        nums += "\n" + std::to_string(label.first) + " << /S /D /P " + text_string(label.title + " ", as) + " >>";
    return nums + "\n] >>";
}

void write_page_tree(PdfDocument &document, const std::vector<int> &pages)
{
    std::string tree = "<< /Type /Pages /Count " + std::to_string(pages.size()) + " /Kids [";
    for (std::size_t i = 0; i < pages.size(); ++i)
        tree += (i % 10 == 0 ? "\n" : " ") + std::to_string(pages[i]) + " 0 R";
    document.object(PAGES, tree + "\n] >>");
}

} // namespace

PdfPageWriter *pdf_begin(const PdfLayout &layout)
{
    run = new PdfRun(layout);
    // The numbers every page refers to come first.
    run->document.reserve(); // CATALOG
    run->document.reserve(); // PAGES
    run->document.reserve(); // RESOURCES
    run->writer = std::make_unique<PdfPageWriter>(run->layout, run->document, run->fonts);
    run->fonts.prepare(); // the listing fonts, as the page writer has marked them
    out_set_sink(take);
    return run->writer.get();
}

void pdf_end(const PdfInfo &info)
{
    PdfPageWriter &pages = *run->writer;
    pages.end_page();
    // A document of no pages is one blank page, which every reader opens.
    if (pages.page_objects.empty()) {
        pages.begin_page();
        pages.end_page();
    }
    out_flush();
    out_set_sink(nullptr);
    PdfDocument &document = run->document;
    // While the fonts made ahead may still be in the making; then the codes the pages
    // show are known.
    document.write_queued();
    pages.mark_shown(document.shown_codes());
    run->fonts.finish();
    document.object(RESOURCES, "<< /Font << " + run->fonts.resource_entries() + ">> /ProcSet [/PDF /Text] >>");
    TitleBytes as = title_bytes(run->layout);
    int outlines = write_outlines(document, pages.outlines, as);
    write_page_tree(document, pages.page_objects);
    int information = document.reserve();
    std::string about = "<<";
    if (!info.title.empty())
        about += " /Title " + text_string(info.title, as);
    about += " /Creator (scrivet) /Producer (scrivet) /CreationDate " + pdf_date(info.created) + " >>";
    document.object(information, about);
    std::string catalog = "<< /Type /Catalog /Pages " + std::to_string(PAGES) + " 0 R";
    // Labels begin at the first page: a document that does not begin with a file's
    // first page (no such document is made) would need a label for its first pages.
    if (!pages.labels.empty() && pages.labels.front().first == 0)
        catalog += page_labels(pages.labels, as);
    if (outlines != 0)
        catalog += " /Outlines " + std::to_string(outlines) + " 0 R /PageMode /UseOutlines";
    document.object(CATALOG, catalog + " >>");
    document.finish(CATALOG, information);
    delete run;
    run = nullptr;
}
