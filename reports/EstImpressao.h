#pragma once
// The run of the stock listings screen without its window: the product query
// opened for the chosen company (bound as a parameter) and, by the type's road,
// the pool filled and the template previewed. The screen (reports/gui/
// EstImpressao.h) calls it from its run button and applies the outcome.
#include <QString>
#include <functional>

#include "reports/EstImpressaoRegras.h"

class QObject;
struct SessaoPrograma;
class QWidget;
class TZConnection;
class TZQuery;

namespace estimp {

struct PedidoListagem {
  QString Consulta;  // the register's product query
  QString Filtro;    // its readable filter
  QString Ordem;     // its order field
  QString Empresa;   // the company chosen
  int Tipo = 0;
  QString Usuario;   // the logged user's name, in the messages
  QString IdVendedor;  // his id, in the work tables' names
  QString NomeLoja;  // title S
  NomesColunas Nomes;
  NomesColunas NomesArmazenados;  // as stored ("&" kept), the captions of type 45
  // The copy's progress (rows done, rows in all), shown by the screen's gauge.
  std::function<void(int Posicao, int Maximo)> Progresso;
  // The screen the generic list forms' preview returns to.
  QObject* Formulario = nullptr;
};

enum class Desfecho {
  SemEmpresa,     // nothing chosen: the message was shown, nothing ran
  SemDados,       // no product for the listing: the message was shown
  Visualizado,    // the template ran (previewed)
  SemModelo,      // the template could not be run: its message was shown
};

// Opens the product query with the company term on Estoque (Rede) and runs the
// type: the work tables on Tmp (Rede in cloud mode), the grid listing's table
// on Local (Tmp when none is given; Rede in cloud mode). Foco gets the focus
// when the template is missing.
Desfecho ExecutaListagemEstoque(TZConnection& Rede, TZConnection& Tmp, TZQuery& Estoque, const PedidoListagem& Pedido,
                                QWidget* Foco = nullptr, TZConnection* Local = nullptr);

// The request of the session's user, with the shop's name and the price names
// of the settings.
PedidoListagem PedidoDoPrograma(const SessaoPrograma& Sessao, const QString& Consulta, const QString& Filtro);
NomesColunas NomesDoPrograma();

// The alert shown while the grid listing is gathered.
QString AlertaGrade();

}  // namespace estimp
