#pragma once
// Namespaces of the NF-e documents and of the XML signature.
#include <QString>

inline QString NFeNamespaceURI() { return QStringLiteral("http://www.portalfiscal.inf.br/nfe"); }
// The declaration attribute as the message roots write it.
inline QString NFeNamespace() { return QStringLiteral("xmlns=\"http://www.portalfiscal.inf.br/nfe\""); }
inline QString DSigNamespaceURI() { return QStringLiteral("http://www.w3.org/2000/09/xmldsig#"); }
inline QString DeclaracaoXmlUTF8() { return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"); }
