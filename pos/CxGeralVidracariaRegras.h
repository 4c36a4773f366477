#pragma once
// The glass-cutting measurements, without widgets: the product's rounding rule,
// the rounding of a measure to the next step, the charged height band and the
// areas cut and charged of a measurement.
#include <QList>
#include <QString>
#include <QStringList>

enum class RegraVidro { Nenhuma, Dez, Cinco };
// The product's rule from its EstoqueExtra3: "10" rounds by 0.10, a text that
// reads as the integer 5 by 0.05, anything else keeps the measures.
RegraVidro RegraDoVidro(const QString& EstoqueExtra3);

// A measure in metres raised to the next step of 0.10 or 0.05, worked on its
// three-decimal form in integers (2.05 gives 2.1 exactly), with the exceptions
// the shops use: 1.01 to 1.10 give 1.1 (by 0.05: 1.05 up to 1.05, 1.1 from 1.06);
// 0.001 to 0.009, 1.001 to 1.009 and 0.1 stay.
double Arredonda100(double Medida);
double Arredonda50(double Medida);
double ArredondaVidro(RegraVidro Regra, double Medida);

// The charged height: heights above 1.91 up to 2.2 are charged as 2.2.
double AlturaCobradaVidro(double Altura);

struct AreaVidro {
  double Cortar = 0;  // height x width x pieces
  double Cobrar = 0;  // rounded charged height x rounded width x pieces
};
AreaVidro AreaDoVidro(RegraVidro Regra, double Altura, double Largura, double Pecas);

// ---------------------------------------------------------------------------
// The measurement list and its hand-over
// ---------------------------------------------------------------------------

struct SessaoCaixa;

// One measurement of the list (the workstation's tempvidro): the product, the
// pieces and their measures in metres, the areas, the price per square metre,
// the price of one piece (Base) and of the line.
struct LinhaVidro {
  int Recno = 0;
  QString Codigo, Descricao;
  double Qtde = 1, Altura = 0, Largura = 0, Cortar = 0, Cobrar = 0, Unitario = 0, Base = 0, Total = 0;
};
// Prices the line by its product's rule: the areas, Base and Total (to the cent).
void CalculaLinhaVidro(LinhaVidro& Linha, RegraVidro Regra);
// What the items take after their description: " [Q=2 A=1,230 L=0,470]".
QString EtiquetaMedidaVidro(const LinhaVidro& Linha);

// The list as the session's workstation holds it, by code.
QList<LinhaVidro> LinhasVidro(const SessaoCaixa& Sessao);
// Empties the list.
void LimpaLinhasVidro(const SessaoCaixa& Sessao);

// The cutting list, one printed line each (the company's name and the title
// centred in 79 columns after the condensed-print code, the customer, seller and
// delivery, the header and one line per measurement, then the feed).
QStringList ListaCorteVidro(const QString& Empresa, const QString& Cliente, const QString& Vendedor,
                            const QString& Entrega, const QList<LinhaVidro>& Linhas);

// A stored movement document the pieces go to.
struct DocumentoVidro {
  QString Tipo, Maquina, Numero, Empresa;
  QString TextoTipo;  // the type as the movement screen shows it, for its messages
};
// Every line becomes an item of the document with its stock moved by the charged
// area, all in one posting; the list is emptied once it committed. A product
// missing from the register stops the posting before anything is written (told
// in the exception); so does, where a balance may not go negative, a product
// whose balance read under lock does not cover its pieces (ERecusaLancamento).
void TransfereVidroDocumento(const SessaoCaixa& Sessao, const DocumentoVidro& Documento,
                             const QList<LinhaVidro>& Linhas);
// The counter sale's items ("&Cortar" and "&Orçamento" alike): the items of an
// earlier hand-over of these codes are removed first (one per line), then one
// item per line is appended, all in one posting.
void TransfereVidroBalcao(const SessaoCaixa& Sessao, const QList<LinhaVidro>& Linhas, const QString& Vendedor);

// Prints the lines on the raw printer named, one line per call; the printer's
// reason in *Erro when it failed.
bool ImprimeCorteVidro(const QString& Impressora, const QStringList& Linhas, QString* Erro = nullptr);

// The product a line names, as the window reads it when the code changes.
struct ProdutoDoVidro {
  bool Achou = false;
  QString Recno, Descricao;
  RegraVidro Regra = RegraVidro::Nenhuma;
};
ProdutoDoVidro LeProdutoDoVidro(const SessaoCaixa& Sessao, const QString& Codigo);

// The refusal of a line before it is kept ("código", "Altura", "Largura" in this
// order) and the column it points at; empty when it can be kept.
struct RecusaVidro {
  QString Texto, Coluna;
};
RecusaVidro ChecaLinhaVidro(const LinhaVidro& Linha, const QString& Apelido);
// Keeps the line in the list (a new one gets the next number); removes one.
void GravaLinhaVidro(const SessaoCaixa& Sessao, LinhaVidro& Linha);
void ExcluiLinhaVidro(const SessaoCaixa& Sessao, int Recno);

// What "Centro" shows when the height (Altura true) or the width changed: that
// dimension as it is charged.
double CentroVidro(RegraVidro Regra, bool Altura, double Medida);
