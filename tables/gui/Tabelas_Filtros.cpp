// The filter pages of the union and pet-shop tables on the lookup-table screen:
// their masks and date pickers, the vaccine page's customer and animals, the
// fields whose column the shown table lacks, and the vaccine-dose run.
#include <QCheckBox>
#include <QLabel>
#include <QListWidget>

#include "app/core/FrmVariaveis.h"
#include "common/SessaoPrograma.h"
#include "common/core/UntFuncoesGenericas_Data.h"
#include "common/core/UntFuncoesGenericas_Mensagem.h"
#include "common/core/UntFuncoesGenericas_Texto.h"
#include "common/gui/KvCalendario.h"
#include "db/KvConnect.h"
#include "db/UntFuncoesSql.h"
#include "platform/KvSysUtils.h"
#include "tables/TabFiltroRegras.h"
#include "tables/gui/Tabelas.h"

using namespace Qt::StringLiterals;

namespace {

// The data-rotulo beside each date field of the pages with a picker.
const std::pair<const char*, const char*> datasComCalendario[] = {
    {"LbDataInicioVacina", "FtDataInicioVacina"},
    {"LbDataFimVacina", "FtDataFimVacina"},
    {"LbDataInicioVacinaEfetivada", "FtDataInicioVacinaefetivada"},
    {"LbDataFimVacinaEfetivada", "FtDataFimVacinaEfetivada"},
    {"JvLabel1", "FtInicioOcorrencia"},
    {"JvLabel2", "FtFimOcorrencia"},
};

}  // namespace

// Masks go on by walking the mask edits under PnFiltrar, while the calendars come from the
// datasComCalendario pairs.
void TTabelasAdmin::ligaFiltrosModulos() {
  for (TMaskEdit* e : PnFiltrar->findChildren<TMaskEdit*>()) {
    // These two keep whatever mask they already have.
    if (e == EdInicio || e == EdFim) continue;
    // The object name picks the mask: a name starting with FtJuridicoData takes date and time, any
    // other takes the date alone.
    const bool hora = e->objectName().startsWith(u"FtJuridicoData"_s);
    e->SetEditMask(hora ? u"99/99/9999 99:99;1;_"_s : u"99/99/9999;1;_"_s);
  }
  for (const auto& [rotulo, campo] : datasComCalendario) {
    auto* l = PnFiltrar->findChild<QLabel*>(QString::fromLatin1(rotulo));
    auto* e = PnFiltrar->findChild<QLineEdit*>(QString::fromLatin1(campo));
    // The pairs are matched by object name at run time, so renaming a control drops its calendar
    // without any error.
    if (!l || !e) continue;
    kv::Eventos(l)->OnClick = [l, e](QObject*) {
      // To the right of the label.
      const QPoint p = l->mapToGlobal(QPoint(l->width(), 0));
      // The vertical position is passed before the horizontal one.
      MostraCalendario(e, nullptr, p.y(), p.x());
    };
  }
  kv::Eventos(LbAnimal)->OnClick = [this](QObject*) { LbAnimalClick(); };
  kv::Eventos(FtClienteVacina)->OnExit = [this](QObject*) { clienteVacinaSaida(); };
}

// The list is emptied before anything else, so a blank or unknown name never leaves the previous
// customer's animals on show.
void TTabelasAdmin::clienteVacinaSaida() {
  FtAnimalVacina->clear();
  const QString fantasia = FtClienteVacina->text();
  if (fantasia.isEmpty()) return;
  const QString id = LocalizaCampo(u"cliente"_s, &KvDb->Rede, u"fantasia"_s, fantasia, u"id_cliente"_s);
  if (id.isEmpty()) {
    // Clearing the refused name lets the user leave the field again: the next exit finds it empty
    // and returns early instead of repeating the message.
    FtClienteVacina->clear();
    MostraMensagem(ApelidoLogado + u", cliente não encontrado !!!"_s, u"Atenção"_s, u"ERRO"_s, 0, clRed, 0, 0);
    FtClienteVacina->setFocus();
    return;
  }
  TZQuery q(&KvDb->Rede);
  q.SQL.SetText(u"select nome from petanimal where id_cliente=:id"_s);
  q.ParamByName(u"id"_s)->SetAsString(id);
  q.Open();
  for (q.First(); !q.Eof(); q.Next()) FtAnimalVacina->addItem(q.FieldByName(u"nome"_s)->AsString());
  // The first animal becomes the current row, which is the one the dose filter reads.
  if (FtAnimalVacina->count() > 0) FtAnimalVacina->setCurrentRow(0);
}

// Visibility is set both ways, so a field hidden for one table comes back for a table that has its
// column. A page without fields skips the column check and empties camposFora_.
void TTabelasAdmin::ocultaCamposSemColuna(const PaginaFiltro& P) {
  camposFora_ = P.Campos.empty() ? QStringList() : ControlesSemColuna(SessaoDoPrograma().Rede, P);
  for (const CampoFiltro& c : P.Campos) {
    const bool visivel = !camposFora_.contains(c.Controle);
    if (QWidget* w = PnFiltrar->findChild<QWidget*>(c.Controle)) w->setVisible(visivel);
    // The label is sought as Lb plus the whole control name, for example LbFtX for FtX.
    if (QWidget* l = PnFiltrar->findChild<QWidget*>(u"Lb"_s + c.Controle)) l->setVisible(visivel);
  }
}

// On a refusal the focus goes to the refused control and false comes back, with the stored
// condition, the subtitle and the query still those of the previous filter.
bool TTabelasAdmin::filtraDoseVacina(TZQuery* Dados, const PaginaFiltro& P) {
  auto valor = [this](const QString& Controle) -> QString {
    QWidget* w = PnFiltrar->findChild<QWidget*>(Controle);
    // The mask edit is tried first so that its value comes from its own Text(). An unticked box, a
    // list with no current row and a control not found all read as empty.
    if (auto* e = qobject_cast<TMaskEdit*>(w)) return e->Text();
    if (auto* e = qobject_cast<QLineEdit*>(w)) return e->text();
    if (auto* b = qobject_cast<QCheckBox*>(w)) return b->isChecked() ? u"S"_s : QString();
    if (auto* l = qobject_cast<QListWidget*>(w)) return l->currentItem() ? l->currentItem()->text() : QString();
    return QString();
  };
  LookupsDose L;
  L.AnimalPor = [](const QString& Coluna, const QString& Valor) {
    return LocalizaCampo(u"petanimal"_s, &KvDb->Rede, Coluna, Valor, u"id_animal"_s);
  };
  L.Cliente = [](const QString& Fantasia) {
    return LocalizaCampo(u"cliente"_s, &KvDb->Rede, u"fantasia"_s, Fantasia, u"id_cliente"_s);
  };
  L.AnimalDoCliente = [](const QString& IdCliente, const QString& Nome) {
    // Columns and values are joined by semicolons in the same order: customer 12 and animal Rex
    // give 12;Rex.
    return LocalizaCampo(u"petanimal"_s, &KvDb->Rede, u"id_cliente;nome"_s, IdCliente + u';' + Nome, u"id_animal"_s);
  };
  const FiltroDose f = CondicaoDoseVacina(valor, L);
  if (!f.ControleRecusado.isEmpty()) {
    MostraMensagem(ApelidoLogado + u' ' + f.RotuloRecusado + u" está Incorreta, por favor Verifique."_s, u"Atenção"_s,
                   u"OK"_s, 0, clRed, 0, 0);
    if (QWidget* w = PnFiltrar->findChild<QWidget*>(f.ControleRecusado)) w->setFocus();
    return false;
  }
  // Stored first because the statement below is built from it.
  JuncaoTabela = f.Condicao;
  SubtituloFiltro = f.Subtitulo;
  const QString sql = StatementFiltro(P, JuncaoTabela, CampoOrdem);
  Dados->SQL.SetText(sql);
  reabre(Dados, sql);
  return true;
}

// Emptying the list leaves no current row, so the filter reads no animal; leaving the customer
// field fills it again.
void TTabelasAdmin::LbAnimalClick() { FtAnimalVacina->clear(); }

void TTabelasAdmin::EditarSpedE520_E530(const QString& Registro) {
  // E520 opens EditarSpedE520; a register other than these two goes to Geral.
  if (Registro == u"E520" || Registro == u"E530") Editar(u"EditarSped"_s + Registro);
  else Geral();
}
