#include "pos/CxCaixaImpComum.h"

#include "app/core/FrmVariaveis_Configuracao.h"
#include "common/core/UntFuncoesGenericas_Numero.h"
#include "common/core/UntFuncoesGenericas_Texto.h"
#include "db/KvConnect.h"
#include "db/UntFuncoesSql.h"
#include "platform/KvSysUtils.h"

namespace recibo {

QString Esq(const QString& t, int n) { return t.left(n).leftJustified(n, QLatin1Char(' ')); }
QString Dir(const QString& t, int n) { return t.rightJustified(n, QLatin1Char(' ')); }

QString Centro(const QString& t, int w) {
  const QString c = t.left(w);
  return QString((w - c.size()) / 2, QLatin1Char(' ')) + c;
}

QString CentroInteiro(const QString& t, int w) {
  return t.size() >= w ? t : QString((w - t.size()) / 2, QLatin1Char(' ')) + t;
}

QString Plano(const QString& t) { return RemoveAcentos(t); }
QString Din(double v) { return FormatFloat(QStringLiteral("#,##0.00"), v); }
QString Qtd(double v) { return FloatToStr(v); }
bool Presente(double v) { return ArredondaDuasCasas(v) > 0.001; }
QString Rep(QChar c, int n) { return n > 0 ? QString(n, c) : QString(); }

double Unitario(double total, double vldesconto, double qtde, double precovenda) {
  return qtde == 0 ? precovenda : (total - vldesconto) / qtde;
}

bool PedeReconhecimento(const QString& forma) {
  const QString f = MaiusculoSemAspas(forma);
  return !f.isEmpty() && FormaPagamentoComprovante.contains(f);
}

TZConnection* Rede() { return &KvDb->Rede; }
TZConnection* Local() { return EscolheConexao(&KvDb->Local, &KvDb->Rede); }

Registro::Registro(TZConnection* conexao, const QString& sql) {
  TZQuery q(conexao);
  if (AbreConsulta(&q, conexao, sql)) {
    q.First();
    if (!q.Eof())
      for (int i = 0; i < q.FieldCount(); ++i) {
        TField* f = q.Fields(i);
        QString v;
        if (f->IsNull()) v.clear();
        else if (f->DataType() == ftDate) v = FormatDateTime(QStringLiteral("dd/mm/yyyy"), f->AsDateTime());
        else if (IsFloatType(f->DataType())) v = FloatToStr(f->AsFloat());
        else v = f->AsString();
        v_.insert(f->FieldName().toLower(), v);
      }
  }
  q.Close();
}

double Registro::Num(const QString& coluna) const { return TextoParaDecimal(v_.value(coluna.toLower())); }

namespace {
TField* campo(const TDataSet& q, const QString& nome) {
  if (!q.Active() || q.Eof()) return nullptr;
  return q.FindField(nome);
}
}  // namespace

QString Txt(const TDataSet& q, const QString& c) {
  TField* f = campo(q, c);
  if (!f || f->IsNull()) return QString();
  if (IsFloatType(f->DataType())) return FloatToStr(f->AsFloat());
  if (f->DataType() == ftDate) return FormatDateTime(QStringLiteral("dd/mm/yyyy"), f->AsDateTime());
  return f->AsString();
}

double Num(const TDataSet& q, const QString& c) {
  TField* f = campo(q, c);
  return f && !f->IsNull() ? f->AsFloat() : 0;
}

QString Data(const TDataSet& q, const QString& c) {
  TField* f = campo(q, c);
  if (!f || f->IsNull()) return QString();
  return FormatDateTime(QStringLiteral("dd/mm/yyyy"), f->AsDateTime());
}

}  // namespace recibo
