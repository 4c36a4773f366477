// The columns a save writes and the conflicts it tells, from the record as
// read, as the user leaves it and as stored at save time.
#include "common/core/AlteracoesRegistro.h"

#include <QDate>
#include <QDateTime>
#include <QTime>
#include <cmath>

#include "platform/KvBancoDataSet.h"
#include "platform/KvSysUtils.h"

namespace {

bool nuloAlteracao(const QVariant& v) { return !v.isValid() || v.isNull(); }

// A number kept as text is no number here, so MesmoValorColuna compares it with the other value by
// text.
bool numeroAlteracao(const QVariant& v) {
  switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
      return true;
    default:
      return false;
  }
}

// Whole numbers are told apart because a double cannot distinguish neighbours above 2^53, while a
// 64-bit comparison can.
bool inteiroAlteracao(const QVariant& v) { return numeroAlteracao(v) && v.typeId() != QMetaType::Double && v.typeId() != QMetaType::Float; }

bool ignoradaAlteracao(const QStringList& Ignorar, const QString& Nome) {
  return Ignorar.contains(Nome, Qt::CaseInsensitive);
}

// The data columns of the dataset's row: fields of the result, not computed.
template <typename F>
void porColunaDoDataSet(const TDataSet& Dados, const QStringList& Ignorar, F&& Faz) {
  // The readers of a dataset below share this filter, so with the same Ignorar the values read,
  // current and taken over cover the same columns.
  for (TField* f : Dados.FieldList()) {
    if (f->FieldKind() != fkData || f->FieldNo() <= 0 || ignoradaAlteracao(Ignorar, f->FieldName())) continue;
    Faz(f);
  }
}

QVariant valorAtualColuna(const TField* f) { return f->IsNull() ? QVariant() : f->Value(); }

}  // namespace

bool MesmoValorColuna(const QVariant& A, const QVariant& B) {
  const bool nA = nuloAlteracao(A), nB = nuloAlteracao(B);
  // A single NULL decides here: NULL against 0 or an empty text is different, NULL against NULL
  // the same. Past this line both sides hold a value.
  if (nA || nB) return nA == nB;
  if (numeroAlteracao(A) && numeroAlteracao(B)) {
    if (inteiroAlteracao(A) && inteiroAlteracao(B)) return A.toLongLong() == B.toLongLong();
    const double a = A.toDouble(), b = B.toDouble();
    // The margin is relative with a floor of 1.0: for values up to 1 it is 1e-9, at 1,000,000 it
    // is 0.001. It absorbs the noise of a computed value, so 0.1 + 0.2 equals 0.3.
    return std::fabs(a - b) <= 1e-9 * std::max({1.0, std::fabs(a), std::fabs(b)});
  }
  const int tA = A.typeId(), tB = B.typeId();
  if (tA == QMetaType::QByteArray || tB == QMetaType::QByteArray) return A.toByteArray() == B.toByteArray();
  if (tA == tB && (tA == QMetaType::QDate || tA == QMetaType::QDateTime || tA == QMetaType::QTime)) return A == B;
  // A plain date counts as its midnight: 05/03/2024 equals 05/03/2024 00:00:00 but not 05/03/2024
  // 08:00:00.
  if ((tA == QMetaType::QDate && tB == QMetaType::QDateTime) || (tA == QMetaType::QDateTime && tB == QMetaType::QDate))
    return A.toDateTime() == B.toDateTime();
  // Mixed types end here too: the text "20" equals the number 20, the text "20.00" does not.
  return A.toString() == B.toString();
}

// The first match wins when a name is repeated. The pointer leads into the caller's list, so it
// holds only while that list lives unchanged.
const QVariant* ValorDaColuna(const ValoresColunas& Valores, const QString& Nome) {
  for (const ValorColuna& v : Valores)
    if (v.Nome.compare(Nome, Qt::CaseInsensitive) == 0) return &v.Valor;
  return nullptr;
}

ColunasAlteradas AlteracoesDosValores(const ValoresColunas& Lido, const ValoresColunas& Atual) {
  ColunasAlteradas r;
  for (const ValorColuna& a : Atual) {
    const QVariant* l = ValorDaColuna(Lido, a.Nome);
    // A column missing from Lido is not the same as one read as NULL: when Atual holds NULL, the
    // first is reported and the second skipped.
    if (l && MesmoValorColuna(*l, a.Valor)) continue;
    r.append({a.Nome, l ? *l : QVariant(), a.Valor});
  }
  return r;
}

ValoresColunas ValoresAtuaisDoDataSet(const TDataSet& Dados, const QStringList& Ignorar) {
  ValoresColunas r;
  porColunaDoDataSet(Dados, Ignorar, [&](const TField* f) { r.append({f->FieldName(), valorAtualColuna(f)}); });
  return r;
}

ValoresColunas ValoresLidosDoDataSet(const TDataSet& Dados, const QStringList& Ignorar) {
  ValoresColunas r;
  porColunaDoDataSet(Dados, Ignorar, [&](const TField* f) { r.append({f->FieldName(), f->OldValue()}); });
  return r;
}

ColunasAlteradas AlteracoesDoDataSet(const TDataSet& Dados, const QStringList& Ignorar,
                                     const QHash<QString, QVariant>& Incorporados) {
  ColunasAlteradas r;
  porColunaDoDataSet(Dados, Ignorar, [&](const TField* f) {
    const auto i = Incorporados.constFind(f->FieldName().toLower());
    // A column taken over still has the first value read in OldValue(). Read 10, stored by the
    // other station 12 and taken over, it would look like a change from 10 to 12; measured against
    // 12 it is none, and a 15 typed later is told as 12 to 15.
    const QVariant lido = i != Incorporados.constEnd() ? *i : f->OldValue();
    const QVariant atual = valorAtualColuna(f);
    if (!MesmoValorColuna(lido, atual)) r.append({f->FieldName(), lido, atual});
  });
  return r;
}

ConflitosColunas ConflitosDasAlteracoes(const ColunasAlteradas& Alteradas, const ValoresColunas& Gravado) {
  ConflitosColunas r;
  for (const ColunaAlterada& a : Alteradas) {
    const QVariant* g = ValorDaColuna(Gravado, a.Nome);
    // With 10 read and 12 typed, a stored 10 means nobody else wrote and a stored 12 that both
    // wrote the same; only another value, such as 15, is a conflict.
    if (!g || MesmoValorColuna(*g, a.Lido) || MesmoValorColuna(*g, a.Atual)) continue;
    // Oculto stays false, so whoever knows that a column is secret has to set it before
    // TextoConflitosAlteracao writes the values.
    r.append({a.Nome, a.Lido, *g, a.Atual});
  }
  return r;
}

GravacaoDeColunas ColunasParaGravar(const ValoresColunas& Lido, const ValoresColunas& Atual,
                                    const ValoresColunas& Gravado) {
  GravacaoDeColunas r;
  for (const ColunaAlterada& a : AlteracoesDosValores(Lido, Atual)) {
    const QVariant* g = ValorDaColuna(Gravado, a.Nome);
    // A column that Gravado lacks is still written, since nothing shows that the row holds the
    // value already.
    if (g && MesmoValorColuna(*g, a.Atual)) continue;
    r.Colunas.append(a);
  }
  // With nothing read, each Lido in the list is NULL, and a stored value that differs from the
  // user's would pass for another station's change.
  if (!Lido.isEmpty()) r.Conflitos = ConflitosDasAlteracoes(r.Colunas, Gravado);
  return r;
}

QHash<QString, QVariant> IncorporaGravado(TDataSet& Dados, const ValoresColunas& Gravado, const QStringList& Ignorar) {
  QHash<QString, QVariant> r;
  porColunaDoDataSet(Dados, Ignorar, [&](TField* f) {
    const QVariant* g = ValorDaColuna(Gravado, f->FieldName());
    if (!g) return;
    const QVariant lido = f->OldValue();
    // The user's own change stays; so does a column nobody changed.
    if (!MesmoValorColuna(lido, valorAtualColuna(f)) || MesmoValorColuna(lido, *g)) return;
    const TFieldNotifyEvent mudou = f->OnChange, valida = f->OnValidate;
    const bool leitura = f->ReadOnly();
    // An OnChange that fills other columns would make them look like this user's changes, so both
    // handlers are off during the assignment.
    f->OnChange = nullptr;
    f->OnValidate = nullptr;
    // Lifted so that a column locked against typing can still take the stored value.
    f->SetReadOnly(false);
    try {
      f->SetValue(*g);
    } catch (...) {
      // The field outlives this call, so its handlers and its lock come back before the error goes
      // on.
      f->OnChange = mudou;
      f->OnValidate = valida;
      f->SetReadOnly(leitura);
      throw;
    }
    f->OnChange = mudou;
    f->OnValidate = valida;
    f->SetReadOnly(leitura);
    // Read back from the field instead of copied from Gravado, because AlteracoesDoDataSet
    // compares with what the field answers, in the field's own type.
    r.insert(f->FieldName().toLower(), valorAtualColuna(f));
  });
  return r;
}

QString TextoValorColuna(const QVariant& V) {
  if (nuloAlteracao(V)) return {};
  switch (V.typeId()) {
    case QMetaType::QDate: return V.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    case QMetaType::QDateTime: return V.toDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
    case QMetaType::QTime: return V.toTime().toString(QStringLiteral("hh:mm:ss"));
    case QMetaType::Double:
    // At least two decimals and at most four: 1.5 shows two, 1.23456 is rounded to four.
    case QMetaType::Float: return FormatFloat(QStringLiteral("0.00##"), V.toDouble());
    case QMetaType::QByteArray: {
      // A memo kept in a blob is told as its text; other bytes by their size.
      const QByteArray b = V.toByteArray();
      const QString t = QString::fromUtf8(b);
      // Bytes that are not valid UTF-8 decode to replacement characters and do not encode back to
      // the same bytes, so the round trip tells text from binary. A zero byte also marks binary.
      if (!b.contains('\0') && t.toUtf8() == b) return t;
      return QStringLiteral("(%1 bytes)").arg(b.size());
    }
    default: return V.toString();
  }
}

QString TextoConflitosAlteracao(const QString& Apelido, const QString& Registro, const ConflitosColunas& Conflitos) {
  if (Conflitos.isEmpty()) return {};
  QStringList l;
  l << Apelido + QStringLiteral(", outra estação alterou ") + Registro +
           QStringLiteral(" enquanto você o editava; ficou gravado o que você digitou:");
  // A price read as 10, stored by the other station as 12 and typed as 15 gives "era [10,00], a
  // outra estação gravou [12,00], ficou [15,00]"; a NULL shows as empty brackets.
  for (const ConflitoColuna& c : Conflitos) {
    if (c.Oculto)
      l << QStringLiteral("campo [") + c.Nome + QStringLiteral("]: alterado também pela outra estação");
    else
      l << QStringLiteral("campo [") + c.Nome + QStringLiteral("]: era [") + TextoValorColuna(c.Lido) +
               QStringLiteral("], a outra estação gravou [") + TextoValorColuna(c.Outro) + QStringLiteral("], ficou [") +
               TextoValorColuna(c.Atual) + u']';
  }
  l << QStringLiteral("Confira o registro !!!");
  return l.join(QStringLiteral("\r\n"));
}
