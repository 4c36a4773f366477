/*
 * Fills, empties and converts the CF-e model, leaving the XML itself to TCFeW and TCFeR.
 * Generating and loading both leave their text in XMLTexto, which ObterXML and SalvarArquivo then
 * reuse. Edits made to the model afterwards reach the saved file only after another GerarXML, or
 * once XMLTexto has been emptied.
 */
#include "fiscal/sat/dfeCFe.h"
#include "platform/KvGravaArquivo.h"

#include <QFile>

#include <cmath>

#include "fiscal/sat/dfeCFeR.h"
#include "fiscal/sat/dfeCFeW.h"
#include "platform/KvSysUtils.h"

namespace cfe {

TDateTime TDataHoraPartida::dEmi() const { return std::trunc(DataHora); }
// The day is the whole part and the time the fraction: 42236.75 gives 42236 and 0.75. Before day
// zero the fraction is negative, hence fabs: -1.25 is a time of 0.25.
TDateTime TDataHoraPartida::hEmi() const { return std::fabs(DataHora - std::trunc(DataHora)); }
void TDataHoraPartida::SetdEmi(TDateTime data) { DataHora = std::trunc(data) + hEmi(); }
void TDataHoraPartida::SethEmi(TDateTime hora) { DataHora = dEmi() + std::fabs(hora - std::trunc(hora)); }

bool TEntrega::Vazia() const {
  return xLgr.isEmpty() && nro.isEmpty() && xCpl.isEmpty() && xBairro.isEmpty() && xMun.isEmpty() && UF.isEmpty();
}

// The change is not part of the list, so emptying the items alone would carry it into the next
// sale.
void TMPCollection::Clear() {
  TNFeColecaoAdd<TMPCollectionItem>::Clear();
  vTroco = 0;
}

bool CFeDeclaraUTF8(const QString& texto) {
  const QString inicio = texto.left(50).toLower();
  return inicio.contains(QLatin1String("encoding=\"utf-8\"")) || inicio.contains(QLatin1String("encoding='utf-8'"));
}

void CFeGravarTexto(const QString& caminho, const QString& texto) {
  QString motivo;
  if (!GravaArquivoInteiro(caminho, texto.toUtf8(), &motivo))
    throw EKvErro(QStringLiteral("Não foi possível gravar o arquivo \"") + caminho + QStringLiteral("\": ") + motivo);
}

TCFe::TCFe() { Clear(); }

// The writing options, such as RetirarAcentos and IdentarXML, are kept.
void TCFe::Clear() {
  infCFe.Clear();
  Ide.Clear();
  Emit.Clear();
  LimparVenda();
}

// Ide is reset field by field because it also holds data that outlasts the sale, such as signAC
// and numeroCaixa. A new field of the sale needs its own line here.
void TCFe::LimparVenda() {
  XMLTexto.clear();
  CaminhoArquivo.clear();
  Ide.cNF = 0;
  Ide.nCFe = 0;
  Ide.DataHora = 0;
  Ide.cDV = 0;
  Ide.assinaturaQRCODE.clear();
  Dest = TDest();
  Entrega = TEntrega();
  Det.Clear();
  Total.Clear();
  Pagto.Clear();
  InfAdic.infCpl.clear();
  InfAdic.obsFisco.Clear();
  obsFisco.Clear();
  signature.Clear();
}

QString TCFe::GerarXML(bool SomenteDadosVenda) {
  TCFeW escritor(this);
  escritor.Gerador.Opcoes.RetirarAcentos = RetirarAcentos;
  escritor.Gerador.Opcoes.RetirarEspacos = RetirarEspacos;
  escritor.Gerador.Opcoes.IdentarXML = IdentarXML;
  escritor.Gerador.Opcoes.TamanhoIdentacao = TamanhoIdentacao;
  escritor.Opcoes.AjustarTagNro = AjustarTagNro;
  escritor.GerarXml(SomenteDadosVenda);
  QString texto = escritor.Gerador.ArquivoFormatoXML;
  // The text leaves the program as UTF-8 (SalvarArquivo, the SAT library): the
  // declaration says so.
  if (!CFeDeclaraUTF8(texto)) texto.prepend(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
  XMLTexto = texto;
  return XMLTexto;
}

QString TCFe::ObterXML() { return XMLTexto.isEmpty() ? GerarXML(false) : XMLTexto; }

void TCFe::CarregarXML(const QString& Texto) {
  QString convertido = Texto;
  // Only the copy given to the reader loses its declaration; XMLTexto keeps the text whole.
  if (CFeDeclaraUTF8(convertido)) {
    const qsizetype fim = convertido.indexOf(QLatin1String("?>"));
    if (convertido.startsWith(QLatin1String("<?xml")) && fim >= 0) convertido.remove(0, fim + 2);
  }
  TCFeR leitor(this);
  leitor.Leitor.Arquivo = convertido;
  leitor.LerXml();
  XMLTexto = Texto;
}

// Returns true or throws; there is no false result to test for.
bool TCFe::SalvarArquivo(const QString& Caminho) {
  CaminhoArquivo = Caminho;
  if (Caminho.isEmpty()) return true;
  CFeGravarTexto(Caminho, ObterXML());
  return true;
}

}  // namespace cfe
