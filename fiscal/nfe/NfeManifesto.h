#pragma once
// The NF-e addressed to a company (" Gerenciamento de NFe destinadas ao
// destinatário"), without widgets: the list kept in danfemanifesto, fetched from
// the national distribution service, the recipient's manifest events
// (confirmation, awareness, non-recognition), the filter, the colours of a row,
// and the hand-over of a downloaded note to the purchase entry.
//
// Every value reaches SQL bound; a downloaded note is kept only when its
// signature holds, and its file is named by the key's digits alone.
#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class TKvNFe;
class TZConnection;
struct SessaoMovimento;

namespace nfemanifesto {

struct EmpresaManifesto {
  QString Empresa, RazaoSocial, Cnpj, Uf;  // Cnpj: digits
};
EmpresaManifesto LeEmpresaManifesto(TZConnection* Conexao, const QString& Empresa);

// One row of the list.
struct LinhaManifesto {
  QString Recno, Empresa, FornecCnpj, FornecIe, DhEmi, Situacao, Nf, Chave, Nsu, Flag;
  bool TemXml = false;
};
// The first 50 rows of the company (by issue, supplier and number).
QList<LinhaManifesto> ListaManifesto(TZConnection* Conexao, const QString& Empresa);
QByteArray XmlDaLinha(TZConnection* Conexao, const QString& Recno);

// The filter panel: dates dd/mm/yyyy (blank: none), CNPJ and key digits, the
// situation; every company's rows, no limit. Erro names a date that is no date.
struct FiltroManifesto {
  QString Inicio, Fim, Cnpj, Chave, Situacao = QStringLiteral("Autorizada");
};
QList<LinhaManifesto> FiltraManifesto(TZConnection* Conexao, const FiltroManifesto& Filtro, QString* Erro);

// The caption of the window over its list.
QString TituloManifesto(const EmpresaManifesto& E, int Registros);

// The row's colour and legend (the cell's own selection and read-only grey are
// the grid's).
struct CorManifesto {
  QColor Fundo;
  bool Negrito = false;
  QString Legenda;
};
CorManifesto CorDaLinha(const LinhaManifesto& Linha, bool LinhaPar);

// The distribution service's answer stored: each summary or full note of the
// company, the row inserted ("C" with its XML, "N" without) or completed; a row
// marked "D" keeps its mark.
struct ResultadoDistribuicao {
  bool Ok = false;  // the exchange answered
  int cStat = 0;
  QString xMotivo;
  int Gravados = 0;  // rows inserted or updated
  int Rodadas = 0;
};
// Apelido: the user a missing certificate's warning names.
ResultadoDistribuicao ConsultarDistribuicaoDFe(TKvNFe& Componente, TZConnection* Conexao, const QString& Apelido,
                                               const EmpresaManifesto& E, const QString& UltNSU, const QString& NSU);
// "Listar xml deste destinatário": from the company's highest NSU stored, again
// while the answer's ultNSU is below its maxNSU (at most MaxRodadas calls); 137
// ends the run. Messages: a failure of the exchange, and a refusal for misuse
// (656) with its motive.
ResultadoDistribuicao ListarXmlDestinatario(TKvNFe& Componente, TZConnection* Conexao, const QString& Apelido,
                                            const EmpresaManifesto& E, int MaxRodadas = 20);

enum class EventoManifesto { Confirmacao, Ciencia, Desconhecimento };
QString CodigoEvento(EventoManifesto Evento);  // 210200, 210210, 210220

// Sends the event for the row (the non-recognition asks twice first); the
// report shown, and the row refreshed from the distribution by its NSU. False
// when nothing was sent.
bool EnviarManifestacao(TKvNFe& Componente, TZConnection* Conexao, const QString& Apelido, const EmpresaManifesto& E,
                        const LinhaManifesto* Linha, EventoManifesto Evento);

// "Gerar compra com o XML focado": the row's note written to the purchase XML
// folder (key digits + ".xml"); its path, or empty after the message why.
QString ArquivoParaCompra(TZConnection* Conexao, const QString& Apelido, const LinhaManifesto& Linha);

// The note the user chose to enter ("Gerar compra"): its file and the company
// the window was confirmed for (the purchase is entered for that company); an
// empty file when none.
struct NotaParaCompra {
  QString Arquivo, Empresa;
};
// The window, installed by the fiscal screens: MostrarNFeDestinadas (company,
// the purchase entry's session).
using JanelaManifesto = std::function<NotaParaCompra(const QString& Empresa, const SessaoMovimento* Sessao)>;
void DefineJanelaManifesto(JanelaManifesto Janela);
NotaParaCompra MostrarNFeDestinadas(const QString& Empresa, const SessaoMovimento* Sessao);

}  // namespace nfemanifesto
