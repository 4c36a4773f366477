#pragma once
// The organizer's tree and progress grid without widgets: the activities a filter
// selects grouped by sector and responsible (with each sector's late ones), the
// number a node's text names, the progress entries of an activity with their seen
// stamp, the colours of the grid's cells and what a double click on a cell does.
#include <QDateTime>
#include <QList>
#include <QString>
#include <functional>

#include "organizer/OrganizadorSql.h"

class TZConnection;

// The pictures of the tree's nodes, by index in the window's picture list.
enum ImagemArvore : int {
  ImagemSetor = 4,
  ImagemResponsavel = 5,
  ImagemNoPrazo = 6,
  ImagemAtrasada = 7,
  ImagemPrivada = 8,
  ImagemConcluida = 9,
};

struct NoAtividade {
  QString Numero;
  QString Texto;  // "AT-00000001/a0 - Padaria ( 01d 02h 03m 04s )"
  int Imagem = ImagemNoPrazo;
};
struct NoResponsavel {
  QString Texto;  // "Ana ( 2 )"
  QList<NoAtividade> Atividades;  // oldest first
};
struct NoSetor {
  QString Texto;          // "SUPORTE ( 3 )"
  QString TextoAtrasado;  // "Atrasado ( 1 )"
  QList<NoAtividade> Atrasadas;  // newest first
  QList<NoResponsavel> Responsaveis;
};
struct ArvoreOrganizador {
  int Total = 0;
  QString Legenda;  // the window's caption: " 3 Atividade(s) [Cliente = X]"
  QList<NoSetor> Setores;
};

// Builds the tree from the activity table and the filter's tail (with its values),
// on a private connection to Rede's database whose scratch table dies with it.
// Progresso is told (done, total) after each sector.
ArvoreOrganizador MontaArvoreOrganizador(TZConnection* Rede, const QString& TabelaAtividade, const QString& Cauda,
                                         const ValoresOrganizador& Valores, const QString& Rotulo,
                                         const std::function<void(int, int)>& Progresso = {});

// The activity number a node's text names: the 14 characters from its first
// "AT-"; empty when it has none or names a quotation ("OV-").
QString NumeroDoNo(const QString& Texto);

// One progress entry as the grid shows it.
struct EntradaAndamento {
  int Recno = 0;
  QString Atendente;
  QDateTime Inicio, Lido, Ciente, Fim, Alerta, Prazo;
  QString Andamento;
  QString Numero;
};

// The grid's columns (Coluna of the rules below) in their order.
enum class ColunaAndamento { Responsavel, Inicio, Lido, Ciente, Fim, Alerta, Prazo, Tempo };
// The column's field, by which a click on its title orders the entries.
QString CampoDaColuna(ColunaAndamento Coluna);

// The entries of an activity ordered by one of the grid's fields (Ordem; anything
// else orders by Lido).
QList<EntradaAndamento> EntradasDaAtividade(TZConnection* Rede, const QString& TabelaAndamento, const QString& Numero,
                                            const QString& Ordem);

// "dd/mm hh:mm"; empty for no moment.
QString TextoMomentoGrade(const QDateTime& Momento);
// The time of an entry: from its start to its conclusion, or to Agora while open.
QString TempoDaEntrada(const EntradaAndamento& E, const QDateTime& Agora);

// Whether the user (upper-cased, without apostrophes) owns the entry.
bool EntradaPropria(const EntradaAndamento& E, const QString& Apelido);

// Stamps the user's own unseen entry as seen, "-- Visto --> user - moment)" at the
// end of its text; false (nothing written) when the entry is another's or was
// already seen.
bool MarcaEntradaVista(TZConnection* Rede, const QString& TabelaAndamento, const EntradaAndamento& E,
                       const QString& Apelido);

// The colours of a grid cell, as RGB values, and the legend's picture drawn at its
// corner.
enum class IconeCelula { Nenhum, Criador, Responsavel };
struct CorCelula {
  unsigned Fundo = 0xFFFFFF;
  unsigned Fonte = 0x000000;
  IconeCelula Icone = IconeCelula::Nenhum;
  bool operator==(const CorCelula&) const = default;
};
struct QuemDaGrade {
  QString Apelido;      // the logged user
  QString Criador;      // the activity's creator
  QString Responsavel;  // the activity's responsible
  QString Seguidor;     // the filter's follower field
};
CorCelula CorDaCelulaAndamento(const EntradaAndamento& E, ColunaAndamento Coluna, bool SelecionadaComFoco,
                               const QuemDaGrade& Q);

// A double click on a cell of the grid.
enum class AcaoDuploClique {
  Nenhuma,
  RecusaCriacao,   // the creator's creation entry: " não é possível alterar ..."
  RecusaSemCiente, // "Conclusão" before "Ciente": the column moves to "Ciente"
  Comentarios,     // the comments panel
  NovoPrazo,       // the comments panel with the new deadline cleared
  Alerta,          // the alert panel as "Definição do Alerta"
  PrimeiroAlerta,  // the alert panel as "Data Hora do Primeiro Alerta"
  Conclusao,       // the user's part concluded, or the conclusion panel
};
AcaoDuploClique AcaoDoDuploClique(const EntradaAndamento& E, ColunaAndamento Coluna, const QuemDaGrade& Q);
QString MensagemRecusaCriacao(const QString& Apelido);
QString MensagemRecusaSemCiente(const QString& Apelido);
