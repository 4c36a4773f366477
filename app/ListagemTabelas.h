#pragma once
// The lookup-table screen's listings on the generic list reports: what the
// screen's print command and print panel print once the program installs it.
namespace tablist {
struct PedidoListagem;
struct CertificadoIntervencao;
}  // namespace tablist
class QObject;
class QString;

// Previews the listing (one copy): portrait on TGenerico01, landscape on
// TGenerico05; the request's focus control is focused again when it closes.
void ImprimeListagemTabela(const tablist::PedidoListagem& Pedido);
// Previews the letterhead with the text (the command goes on afterwards).
void ImprimePapelTimbradoTabela(const QString& Texto, QObject* Foco);
// Previews the technical-intervention certificate.
void ImprimeCertificadoTabela(const tablist::CertificadoIntervencao& Certificado, QObject* Foco);
// Installs the letterhead, the certificate and the listing templates.
void InstalaFormulariosListagemTabelas();
// Installs ImprimeListagemTabela as the lookup-table screen's listing printer,
// with the forms above.
void InstalaListagemTabelas();
