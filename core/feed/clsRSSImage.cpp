/*
 * Reads the children of an image element into the five image fields through the image field table.
 */
#include "core/feed/clsRSSImage.h"

#include "platform/XmlDocument.h"

namespace {

const Field<clsRSSImage> imageFields[] = {
    {"title", &clsRSSImage::strTitle},   {"url", &clsRSSImage::strURL},
    {"link", &clsRSSImage::strLink},     {"width", &clsRSSImage::strWidth},
    {"height", &clsRSSImage::strHeight},
};

} // namespace

FieldTable<clsRSSImage> clsRSSImage::fields() {
    return imageFields;
}

qint32 clsRSSImage::Load(const XmlNode& objDocument) {
    // One fill record serves the whole element and is passed to every read, so what one child
    // filled is known when the next is read.
    MemberFill fill;
    for (XmlNode node = objDocument.firstChild(); node; node = node.nextSibling())
        if (node.nodeType() == XmlNode::Element)
            fieldtable::read(*this, fields(), fill, node);
    // Always 0; children that are not elements are skipped.
    return 0;
}
