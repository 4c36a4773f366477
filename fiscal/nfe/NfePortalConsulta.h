#pragma once
// The portal query window's rules without widgets: the query page's address, the
// scripts run in the page (trim the query page, take the result page) and the saving
// of the rebuilt note.
#include <QString>
#include <QUrl>

// The window's answer.
struct TFSCConsultaNFeResposta {
  bool Sucesso = false;
  QString Mensagem;
};

namespace nfeportal {

inline constexpr int kTentativas = 10;
inline constexpr int kIntervaloInicializarMs = 500;
inline constexpr int kIntervaloExibirMs = 1000;

// The portal's host (setting "portalconsulta" of section [NFE] of kelvor.ini; the
// national portal when empty). A value with a scheme is taken as the base address.
QString HostPortal(const QString& ArquivoIni);
// The full-query page of the key.
QUrl EnderecoConsulta(const QString& Host, const QString& Chave);

// Script: when the page has the captcha element, makes the key field read-only, hides
// the page's frame and answers true; false otherwise. Raises "Documento HTML inválido"
// or "BODY não encontrado" as the element look-ups do.
QString ScriptPreparaConsulta();
// Script: the body's outer HTML when the page is the result page (an element of class
// "aba_container"), else an empty text.
QString ScriptPaginaResultado();

// Converts the result page and saves it as Pasta + Chave + ".XML". False with the
// reason when the page is empty, the conversion fails or the file cannot be written
// (Erro then holds the Part's message with the folder).
bool GravaNotaDoPortal(const QString& Html, const QString& Pasta, const QString& Chave, QString& Erro,
                       bool& FalhaGravacao);

}  // namespace nfeportal
