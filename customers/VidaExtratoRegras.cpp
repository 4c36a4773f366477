/*
 * Turns a customer's rows of recpag into fixed-width text lines and names the printer for them.
 * LeParcelasExtratoVida reads the instalments at face value, DadosExtrato carries them, and
 * TextoExtratoVida prices each through ValorExtratoVida as it prints, so the balance is the sum of
 * the printed column.
 */
#include "customers/VidaExtratoRegras.h"

#include "app/core/FrmVariaveis_Configuracao.h"
#include "common/core/Dinheiro.h"
#include "common/core/UntFuncoesGenericas_Texto.h"
#include "db/UntFuncoesSql.h"
#include "platform/KvBancoQuery.h"
#include "platform/KvSysUtils.h"

namespace {

QString regraExtrato() { return QStringLiteral("  =============================================="); }

// One blank and half of what the name lacks of 46 characters in front.
QString centradoExtrato(const QString& Texto) {
  // Accents go before the length is taken, so the margin fits the text printed: 10 characters lack
  // 36 and get 19 blanks, while 46 or more get one blank and are not cut.
  const QString t = RemoveAcentos(Texto);
  const int falta = 46 - int(t.size());
  return QString(1 + (falta > 0 ? falta / 2 : 0), u' ') + t;
}

// The blank date is 8 characters wide like dd/MM/yy, which keeps the instalment columns aligned.
QString dataExtrato(const QDate& d, const char* Formato) {
  return d.isValid() ? d.toString(QString::fromLatin1(Formato)) : QStringLiteral("  /  /  ");
}

QDate dataCampoExtrato(TZQuery& z, const char* Nome) {
  TField* f = z.FindField(QString::fromLatin1(Nome));
  if (!f || f->IsNull() || f->AsDateTime() <= 0) return {};
  return DateToQDate(f->AsDateTime());
}

}  // namespace

Currency ValorExtratoVida(Currency Valor, const QDate& Vencimento, const QDate& Hoje, double Multa, double Juros,
                          bool Projetar) {
  // Both charges are taken on the face value, so interest neither compounds nor runs on the fine:
  // 100,00 ten days late at 2 % and 0,1 % a day gives 100 + 2 + 1 = 103,00.
  if ((Multa > 0 || Juros > 0) && Vencimento.isValid() && Vencimento < Hoje) {
    const qint64 dias = Vencimento.daysTo(Hoje);
    return Valor + DinheiroVezes(Valor, Multa / 100.0) + DinheiroVezes(Valor, Juros / 100.0 * double(dias));
  }
  // An instalment without a due date counts as not yet due, so it can bear the fine but no
  // interest.
  if (Projetar && (!Vencimento.isValid() || Vencimento >= Hoje)) return Valor + DinheiroVezes(Valor, Multa / 100.0);
  return Valor;
}

QStringList TextoExtratoVida(const DadosExtrato& D) {
  QStringList l;
  for (int i = 0; i < 3; ++i) l << QString();
  l << centradoExtrato(D.Empresa) << centradoExtrato(D.Endereco);
  l << regraExtrato() << QStringLiteral("      Extrato de Contas Pendentes de Cliente    ") << regraExtrato();
  l << QStringLiteral("  Emissao : ") + D.Hoje.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral("      Hora  : ") +
           D.Hora;
  l << QStringLiteral("  Cliente : ") + D.Codigo + u' ' + D.Fantasia;
  // The period is the issue dates of the first and last entries, so the list must come sorted by
  // issue date; an empty list prints blank dates.
  const QDate de = D.Parcelas.isEmpty() ? QDate() : D.Parcelas.first().Emissao;
  const QDate ate = D.Parcelas.isEmpty() ? QDate() : D.Parcelas.last().Emissao;
  l << QStringLiteral("  Periodo:") + dataExtrato(de, "dd/MM/yyyy") + QStringLiteral("    a    ") +
           dataExtrato(ate, "dd/MM/yyyy");
  l << regraExtrato() << QStringLiteral("    Nota           Emissao    Venct.     Valor  ") << regraExtrato();
  Currency soma = 0;
  for (const ParcelaExtrato& p : D.Parcelas) {
    const Currency v = ValorExtratoVida(p.Valor, p.Vencimento, D.Hoje, D.Multa, D.Juros, D.Projetar);
    soma = soma + v;
    // The columns take 2 + 19 + 1 + 8 + 1 + 8 + 1 + 8 = 48 characters; a longer document is cut at
    // 19, but a longer value is kept whole and widens the line.
    l << QStringLiteral("  ") + p.Documento.left(19).leftJustified(19, u' ') + u' ' + dataExtrato(p.Emissao, "dd/MM/yy") +
             u' ' + dataExtrato(p.Vencimento, "dd/MM/yy") + u' ' + TextoDinheiro(v).rightJustified(8, u' ');
  }
  l << QStringLiteral("  ----------------------------------------------");
  l << QStringLiteral("  Saldo Devedor...............: ") + TextoDinheiro(soma).rightJustified(10, u' ');
  l << QStringLiteral("  Limite de Credito...........: ") + TextoDinheiro(D.Limite).rightJustified(10, u' ');
  l << QStringLiteral("                              --------------");
  // Printed as the caller gives it, not worked out from the limit and the sum above.
  l << QStringLiteral("  Limite Disponivel...........: ") + D.SaldoCredito.rightJustified(10, u' ');
  l << QStringLiteral("  ----------------------------------------------");
  for (int i = 0; i < 11; ++i) l << QString();
  return l;
}

QList<ParcelaExtrato> LeParcelasExtratoVida(const QString& Fantasia, TZConnection* Rede) {
  QList<ParcelaExtrato> r;
  TZQuery z(Rede);
  z.SQL.SetText(QStringLiteral("select documento,datadocumento,datavencimento,valorprevisto from recpag "
                               "where Cliente=:c and (Tipo=8 or Tipo=2) order by DataDocumento,recno"));
  z.ParamByName(QStringLiteral("c"))->SetAsString(Fantasia);
  // A query that fails gives the same empty list as a customer without instalments.
  if (!AbreConsulta(&z, Rede, z.expandedSQL())) return r;
  for (z.First(); !z.Eof(); z.Next())
    r << ParcelaExtrato{z.FieldByName(QStringLiteral("documento"))->AsString(), dataCampoExtrato(z, "datadocumento"),
                        dataCampoExtrato(z, "datavencimento"),
                        Currency(z.FieldByName(QStringLiteral("valorprevisto"))->AsCurrency())};
  return r;
}

QString ImpressoraExtratoVida(TZConnection* Rede) {
  QString papel;
  TZQuery z(Rede);
  if (AbreConsulta(&z, Rede, QStringLiteral("select VidaExtratoPapel from configtablet limit 0,1")) && !z.IsEmpty())
    papel = z.FieldByName(QStringLiteral("VidaExtratoPapel"))->AsString();
  return PrimeiroPreenchido(papel, CaixaPapel, precontapapel, QStringLiteral("Genérica"));
}
