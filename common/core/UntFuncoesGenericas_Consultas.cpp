/*
 * Frees datasets, silences and restores their events, and adds up a field. DesligaEventos and
 * RestauraEventos work as a pair on the same dataset: they share one save area and must balance
 * DisableControls with EnableControls. Errors in freeing are swallowed by ignorandoErros, while
 * TotalizaCampo lets errors out after putting the dataset back in order.
 */
#include "common/core/UntFuncoesGenericas_Consultas.h"

#include "common/core/UntFuncoesGenericas_Texto.h"
#include "platform/KvAbort.h"
#include "platform/KvBancoDataSet.h"
#include "platform/KvBancoQuery.h"

namespace {
// The one save area of DesligaEventos.
struct AreaEventos {
  TDataSetNotifyEvent AfterCancel, AfterClose, AfterDelete, AfterEdit, AfterInsert, AfterOpen, AfterPost, AfterScroll,
      BeforeCancel, BeforeClose, BeforeDelete, BeforeEdit, BeforeInsert, BeforeOpen, BeforePost, BeforeScroll,
      OnCalcFields;
  TFilterRecordEvent OnFilterRecord;
};

AreaEventos& area() {
  // Made on first use and kept until the program ends. It holds one set and does not stack, so
  // silenced stretches cannot be nested.
  static AreaEventos a;
  return a;
}

template <typename F>
void ignorandoErros(F&& f) {
  try {
    f();
  } catch (const kv::EProgramaEncerrado&) {
    // The end of the program must get through, so it is passed on before the catch-all can swallow
    // it.
    throw;
  } catch (...) {
  }
}

// The seventeen notify handlers, in the order of the save area.
template <typename A, typename B>
void copiaEventos(A& de, B& para) {
  para.AfterCancel = de.AfterCancel;
  para.AfterClose = de.AfterClose;
  para.AfterDelete = de.AfterDelete;
  para.AfterEdit = de.AfterEdit;
  para.AfterInsert = de.AfterInsert;
  para.AfterOpen = de.AfterOpen;
  para.AfterPost = de.AfterPost;
  para.AfterScroll = de.AfterScroll;
  para.BeforeCancel = de.BeforeCancel;
  para.BeforeClose = de.BeforeClose;
  para.BeforeDelete = de.BeforeDelete;
  para.BeforeEdit = de.BeforeEdit;
  para.BeforeInsert = de.BeforeInsert;
  para.BeforeOpen = de.BeforeOpen;
  para.BeforePost = de.BeforePost;
  para.BeforeScroll = de.BeforeScroll;
  para.OnCalcFields = de.OnCalcFields;
}
}  // namespace

void LiberaConsultas(TDataSet* Consulta1, TDataSet* Consulta2, TDataSet* Consulta3) {
  for (TDataSet* c : {Consulta1, Consulta2, Consulta3}) {
    if (!c) continue;
    // Closing and freeing are guarded apart, so a failed Close still lets the object be freed. The
    // caller's pointer is not cleared and must not be used afterwards.
    ignorandoErros([&] { c->Close(); });
    ignorandoErros([&] { delete c; });
  }
}

void DesligaEventos(TDataSet* Consulta) {
  if (!Consulta) return;
  AreaEventos& a = area();
  copiaEventos(*Consulta, a);
  a.OnFilterRecord = Consulta->OnFilterRecord;
  Consulta->DisableControls();
  // A new area has no handlers, so copying it over the dataset clears the seventeen.
  AreaEventos vazia;
  copiaEventos(vazia, *Consulta);
  Consulta->OnFilterRecord = TFilterRecordEvent::Fn();
}

void RestauraEventos(TDataSet* Consulta) {
  if (!Consulta) return;
  AreaEventos& a = area();
  copiaEventos(a, *Consulta);
  // An error from setting the filter must not skip EnableControls below, or the bound controls
  // would stay frozen.
  ignorandoErros([&] { Consulta->OnFilterRecord = a.OnFilterRecord; });
  Consulta->EnableControls();
}

double TotalizaCampo(TDataSet* Dados, const QString& Campo, const QString& Filtro, const QString&) {
  if (!Dados) return 0;
  if (!Filtro.isEmpty()) Dados->SetFilter(Filtro);
  bool desligou = false;
  if (Dados->Active()) {
    Dados->DisableControls();
    // Remembers that the controls were stopped here, so a dataset opened by this routine gets no
    // unmatched EnableControls.
    desligou = true;
    Dados->First();
  } else {
    if (auto* q = dynamic_cast<TZQuery*>(Dados)) q->SQL.SetText(q->SQL.Text().toLower());
    Dados->Open();
  }
  double soma = 0;
  try {
    TField* campo = Dados->FieldByName(Campo);
    while (!Dados->Eof()) {
      // The field object follows the current row, so one lookup serves the whole loop; fields of
      // other types are read through their text.
      soma += IsNumericType(campo->DataType()) ? campo->AsFloat() : TextoParaDecimal(campo->Text());
      Dados->Next();
    }
    Dados->First();
  } catch (...) {
    // Same tidying as on the normal way out. With Filtro given, the dataset is left with an empty
    // filter, not with an earlier one.
    if (!Filtro.isEmpty()) Dados->SetFilter(QString());
    if (desligou) Dados->EnableControls();
    throw;
  }
  if (!Filtro.isEmpty()) Dados->SetFilter(QString());
  if (desligou) Dados->EnableControls();
  return soma;
}
