#include "pos/PagarRegras.h"

#include <QSet>
#include <QVariant>

#include "common/UntFuncoesGenericas_Financeiro.h"
#include "common/core/Dinheiro.h"
#include "common/core/EntradasDoDocumento.h"
#include "common/core/LinhaDaEmpresa.h"
#include "common/core/NumeroDigitado.h"
#include "common/core/UntFuncoesGenericas.h"
#include "common/core/UntFuncoesGenericas_Aberturas.h"
#include "common/core/UntFuncoesGenericas_Data.h"
#include "db/GenericoDb_Apoio.h"
#include "db/KvConnect.h"
#include "db/UntFuncoesSql.h"
#include "db/UntFuncoesSql_Lancamento.h"
#include "platform/KvBancoQuery.h"
#include "platform/KvSysUtils.h"

namespace {

using Parametros = QList<QPair<QString, QVariant>>;

// A statement with its values bound by the driver layer, run through the
// access layer (inside a posting it joins it and raises on failure).
void executa(TZConnection* c, const QString& sql, const Parametros& p) {
  TZQuery q(c);
  q.SQL.SetText(sql);
  for (const auto& [nome, valor] : p) q.ParamByName(nome)->SetValue(valor);
  ExecutaSql(q.expandedSQL(), c);
}
void abre(TZQuery& q, const QString& sql, const Parametros& p) {
  q.SQL.SetText(sql);
  for (const auto& [nome, valor] : p) q.ParamByName(nome)->SetValue(valor);
  q.Open();
}
// The side whose result centres and plans the lists leave out: a receipt's
// lists offer those not of expenses only, a payment's those not of revenues.
QString tipoxExcluido(ModoPagar m) { return m == ModoPagar::Recebimentos ? QStringLiteral("D") : QStringLiteral("R"); }
QString txt(const TDataSet& q, const char* campo) {
  const TField* f = q.FindField(QString::fromLatin1(campo));
  return f ? f->AsString() : QString();
}
double num(const TDataSet& q, const char* campo) {
  const TField* f = q.FindField(QString::fromLatin1(campo));
  return f && !f->IsNull() ? f->AsFloat() : 0;
}
QDate data(const TDataSet& q, const char* campo) {
  const TField* f = q.FindField(QString::fromLatin1(campo));
  if (!f || f->IsNull()) return {};
  const QVariant v = f->Value();
  return v.typeId() == QMetaType::QDateTime ? v.toDateTime().date() : v.toDate();
}
QVariant dataOuNulo(const QDate& d) { return d.isValid() ? QVariant(d) : QVariant(); }

QString msg(const SessaoCaixa& S, const QString& texto) { return S.Apelido() + texto; }
RecusaPagar recusa(const SessaoCaixa& S, const QString& texto, const QString& campo) { return {msg(S, texto), campo}; }

// A typed date as the window's fields show it (dd/mm/yyyy, a two-digit year read
// as 20yy, " 5/06/2026" the 5th, "5 /06/2026" none); invalid when it is none.
QDate leData(const QString& texto) { return DataDigitadaDiaMesAno(texto); }
bool emBranco(const QString& texto) {
  QString t = texto;
  t.remove(QLatin1Char('/')).remove(QLatin1Char('_'));
  return t.trimmed().isEmpty();
}
// An amount typed in the window: blank is 0; a text not written the shop's way
// ("12.50") is refused naming the field, never reread as another number.
bool valorDigitadoPagar(const SessaoCaixa& S, const QString& texto, const QString& rotulo, const QString& campo,
                        Currency& valor, RecusaPagar& recusado) {
  valor = 0;
  if (texto.trimmed().isEmpty()) return true;
  const NumeroDigitado n = LeNumeroDigitado(texto);
  if (!n.Valido) {
    recusado = {TextoNumeroRecusado(S.Apelido(), rotulo, n), campo};
    return false;
  }
  valor = ArredondaDinheiro(n.Valor);
  return true;
}
RecusaPagar dataInvalida(const SessaoCaixa& S, const QString& rotulo, const QString& campo) {
  return {S.Apelido() + QLatin1Char(' ') + rotulo + QStringLiteral(" está Incorreta, por favor Verifique."), campo};
}
// The day fields P[1]..P[Campos] of the plan: the days of those whose whole
// number is above 0, in their order (an empty one, 0 or a negative gives no
// instalment), one instalment on each; a blank field between two others neither
// gives an instalment due on the start date nor moves the next one onto the
// day before it. A field that holds no whole number stops the plan by its name
// wherever it stands, rather than being left out.
bool diasDigitados(const QString* P, int Campos, const QString& Prefixo, QList<int>& Dias, RecusaPagar& recusado) {
  Dias.clear();
  for (int k = 1; k <= Campos; ++k) {
    const QString t = P[k].trimmed();
    if (t.isEmpty()) continue;
    bool ok = false;
    const int dias = t.toInt(&ok);
    if (!ok) {
      recusado = {QStringLiteral("'") + P[k] + QStringLiteral("' não é um número inteiro válido"), Prefixo + QString::number(k)};
      return false;
    }
    if (dias > 0) Dias << dias;
  }
  return true;
}
// A typed count (empty: 0), refused by its reason when it is no whole number.
bool contagemDigitadaPagar(const SessaoCaixa& S, const QString& texto, const QString& rotulo, const QString& campo,
                           int& valor, RecusaPagar& recusado) {
  valor = 0;
  if (texto.trimmed().isEmpty()) return true;
  const NumeroDigitado n = LeNumeroDigitado(texto, LimitesNumero{0, 9999, false});
  if (!n.Valido) {
    recusado = {TextoNumeroRecusado(S.Apelido(), rotulo, n), campo};
    return false;
  }
  valor = int(n.Valor);
  return true;
}
QString doisDigitos(int n) { return CompletaZeros(n, 2); }

LinhaPagar linha(const ComumPagar& c) {
  LinhaPagar l;
  l.Cliente = c.Cliente;
  l.ClienteConta = c.ClienteConta;
  l.CustoPrincipal = c.CustoPrincipal;
  l.CustoSecundario = c.CustoSecundario;
  l.Nf = c.Nf;
  return l;
}
LinhaPagar paga(LinhaPagar l, const QDate& d, Currency v) {
  l.Vencimento = l.Pagamento = d;
  l.Previsto = l.Real = v;
  return l;
}
LinhaPagar aberta(LinhaPagar l, const QDate& d, Currency v) {
  l.Vencimento = d;
  l.Previsto = v;
  return l;
}
QString documento(const QString& ref, int k) { return ref + QStringLiteral("-F") + doisDigitos(k); }

// The interest of the page "A Prazo" on the open rows: per day to the due date,
// the monthly rate spread over the days of the due date's month. A row due
// today or already due (a count started in the past) takes none: interest
// never lowers what is owed, and rows below the total cannot be posted.
void aplicaJuros(QList<LinhaPagar>& linhas, double juros, const QDate& hoje) {
  if (juros <= 0) return;
  for (LinhaPagar& l : linhas) {
    if (l.Paga() || !l.Vencimento.isValid() || hoje.daysTo(l.Vencimento) <= 0) continue;
    const double fator = hoje.daysTo(l.Vencimento) * (juros / l.Vencimento.daysInMonth()) / 100 + 1;
    // At the cent, a half cent above: 2,5 % a month for 7 days of a 30-day month
    // on 100,00 is 100,58, never 100,5833, which no one can pay.
    l.Previsto = DinheiroVezes(l.Previsto, fator);
  }
}

}  // namespace

bool TabelaDeAtividade(const QString& Tabela) { return Tabela == u"atendcli" || Tabela == u"concluid"; }

QString TabelaDocumentoVenda(const QString& Numero) {
  if (Numero.contains(QLatin1String("OP"))) return QStringLiteral("producao");
  if (Numero.contains(QLatin1String("OS"))) return QStringLiteral("os");
  return QStringLiteral("venda");
}

QString DocumentoForaDaEmpresa(TZConnection* Rede, const QString& Tabela, const QString& Empresa, const QString& Numero,
                               qint64 Recno) {
  TZQuery q(Rede);
  if (Recno > 0 && kvschema::NomeSimples(Tabela))
    abre(q,
         QStringLiteral("select empresa from ") + Tabela +
             QStringLiteral(" where recno=:r and Numero=:n and Empresa<>:e lock in share mode"),
         Parametros{{QStringLiteral("r"), Recno}, {QStringLiteral("n"), Numero}, {QStringLiteral("e"), Empresa}});
  if (!q.Active() || q.IsEmpty()) return QStringLiteral("] foi excluído em outra estação");
  return QStringLiteral("] não está mais na empresa [") + Empresa + QStringLiteral("] (agora na empresa [") +
         txt(q, "empresa").trimmed() + QStringLiteral("]): foi trocado de empresa em outra estação");
}

DocumentoPagar LeDocumentoPagar(const SessaoCaixa& S, const QString& Tabela, const QString& Empresa, const QString& Numero) {
  DocumentoPagar d;
  d.Tabela = Tabela;
  d.Empresa = Empresa;
  d.Numero = Numero;
  TZQuery q(S.Rede);
  const bool ticket = TabelaDeAtividade(Tabela);
  abre(q,
       QStringLiteral("select * from ") + Tabela + QStringLiteral(" where Numero=:n") +
           (ticket ? QString() : QStringLiteral(" and Empresa=:e")) + QStringLiteral(" limit 0,1"),
       ticket ? Parametros{{QStringLiteral("n"), Numero}}
              : Parametros{{QStringLiteral("n"), Numero}, {QStringLiteral("e"), Empresa}});
  if (q.IsEmpty()) return d;
  d.Existe = true;
  d.Numero = txt(q, "numero");
  d.Recno = txt(q, "recno").toLongLong();
  if (!txt(q, "empresa").isEmpty()) d.Empresa = txt(q, "empresa");
  d.Cliente = txt(q, "cliente");
  d.Nf = txt(q, "nf");
  d.Tipo = txt(q, "tipo");
  d.Data = data(q, "data");
  d.Total = num(q, "total");
  d.DescontoTotal = num(q, "descontototal");
  return d;
}

RecusaPagar GravaTotaisDocumento(const SessaoCaixa& S, const DocumentoPagar& d, Currency TotalLido) {
  RecusaPagar r;
  ExecutaLancamento(
      [&] {
        r = {};
        TZQuery q(S.Rede);
        // A ticket is found by its number alone, as the window read it.
        const bool ticket = TabelaDeAtividade(d.Tabela);
        const QString onde = ticket ? QStringLiteral(" where Numero=:n") : QStringLiteral(" where Numero=:n and Empresa=:e");
        const Parametros chave = ticket ? Parametros{{QStringLiteral("n"), d.Numero}}
                                        : Parametros{{QStringLiteral("n"), d.Numero}, {QStringLiteral("e"), d.Empresa}};
        abre(q, QStringLiteral("select total from ") + d.Tabela + onde + QStringLiteral(" limit 0,1 for update"), chave);
        // A document gone from its company (switched, its company renamed, or
        // deleted at another workstation), or a ticket concluded or deleted
        // meanwhile, takes no discount: the window would show one stored that
        // no row holds.
        if (q.IsEmpty() && d.Existe) {
          r.Texto = msg(S, QStringLiteral(", o documento [") + d.Numero +
                               (ticket ? QStringLiteral("] foi excluído em outra estação")
                                       : DocumentoForaDaEmpresa(S.Rede, d.Tabela, d.Empresa, d.Numero, d.Recno)) +
                               QStringLiteral(" e o desconto não foi gravado. Saia e abra o pagamento de novo !!!"));
          return;
        }
        if (!q.IsEmpty()) {
          const Currency gravado = num(q, "total");
          if (ArredondaDinheiro(gravado) != ArredondaDinheiro(TotalLido)) {
            r.Texto = msg(S, QStringLiteral(", o total do documento [") + d.Numero + QStringLiteral("] mudou para [") +
                                 FormatFloat(QStringLiteral("0.00"), double(gravado)) +
                                 QStringLiteral("] em outra estação e o desconto não foi gravado. Saia e abra o "
                                                "pagamento de novo !!!"));
            return;
          }
        }
        Parametros valores = chave;
        valores.push_back({QStringLiteral("t"), double(d.Total)});
        valores.push_back({QStringLiteral("d"), double(d.DescontoTotal)});
        executa(S.Rede, QStringLiteral("update ") + d.Tabela + QStringLiteral(" set TOTAL=:t, DESCONTOTOTAL=:d") + onde,
                valores);
      },
      S.Rede);
  return r;
}

bool PaginaOferecida(const QString& Paginas, PaginaPagar Pagina) {
  if (Paginas.trimmed().isEmpty()) return true;
  switch (Pagina) {
    case PaginaPagar::AVista:
      return Paginas.contains(QLatin1String("Vista"));
    case PaginaPagar::APrazo:
      return Paginas.contains(QLatin1String("Pre"));
    case PaginaPagar::Cartao:
      return Paginas.contains(QLatin1String("Cartao"));
    case PaginaPagar::ContaCliente:
      return Paginas.contains(QLatin1String("Conta"));
  }
  return false;
}

QString TituloPagar(ModoPagar Modo, const QString& Numero, const QString& Empresa) {
  return (Modo == ModoPagar::Recebimentos ? QStringLiteral("Lançar Recebimentos [") : QStringLiteral("Lançar Pagamento ["))
         + Numero + QStringLiteral("] [") + Empresa + u']';
}

PartePagar LeParte(const SessaoCaixa& S, ModoPagar Modo, const QString& Fantasia, const QString& Empresa) {
  PartePagar p;
  TZQuery q(S.Rede);
  const bool cliente = Modo == ModoPagar::Recebimentos;
  abre(q,
       QStringLiteral("select * from ") + (cliente ? QStringLiteral("cliente") : QStringLiteral("fornec")) +
           QStringLiteral(" where fantasia=:f") + EmpresaPrimeiroSql(),
       {{QStringLiteral("f"), Fantasia}, {QStringLiteral("empresa"), Empresa}});
  if (q.IsEmpty()) return p;
  p.Existe = true;
  const char* dias[] = {nullptr, "diaspagar1", "diaspagar2", "diaspagar3", "diaspagar4",
                        "diaspagar5", "diaspagar6", "diaspagar7"};
  for (int i = 1; i <= 7; ++i) p.Dias[i] = txt(q, dias[i]);
  p.Historico = txt(q, "historico");
  if (cliente) {
    p.Forma = txt(q, "formapagamento");
    p.Vencimento = txt(q, "vencimento");
    p.Limite = num(q, "limitecredito");
  }
  return p;
}

FormaPagar LeFormaPagar(const SessaoCaixa& S, const QString& Descricao, const QString& Empresa) {
  FormaPagar f;
  if (Descricao.trimmed().isEmpty()) return f;
  TZQuery q(S.Rede);
  abre(q, QStringLiteral("select * from formapag where upper(descricao)=upper(:d)") + LinhaDaEmpresaSql(),
       {{QStringLiteral("d"), Descricao.trimmed()}, {QStringLiteral("empresa"), Empresa}});
  if (q.IsEmpty()) return f;
  f.Existe = true;
  f.Descricao = txt(q, "descricao");
  f.Administracao = num(q, "administracao");
  f.Dias = int(num(q, "dias"));
  f.ClienteConta = txt(q, "clienteconta");
  return f;
}

QStringList DescricoesFormas(const SessaoCaixa& S) {
  QStringList l;
  TZQuery q(S.Rede);
  abre(q, QStringLiteral("select descricao from formapag order by descricao"), {});
  for (q.First(); !q.Eof(); q.Next()) l << txt(q, "descricao");
  return l;
}

DistribuicaoPagar DistribuiAVista(const SessaoCaixa& S, const QString& Forma, const QString& Cheque, const QString& Referencia,
                                  Currency Total, const QDate& Hoje, const ComumPagar& Comum) {
  DistribuicaoPagar d;
  if (Forma.trimmed().isEmpty()) {
    d.Recusa = recusa(S, QStringLiteral(", você não definiu a Forma de Pagamento, Por Favor Verifique !!!"),
                      QStringLiteral("CbForma"));
    return d;
  }
  LinhaPagar l = paga(linha(Comum), Hoje, Total);
  l.Forma = Forma;
  l.Documento = documento(Referencia, 1);
  l.NumeroDocumento = Cheque;
  l.Historico = QStringLiteral("Pg a Vista Ref.:") + Referencia;
  d.Linhas << l;
  return d;
}

DistribuicaoPagar DistribuiContaCliente(const SessaoCaixa& S, const QString& Forma, const QString& Cheque, const QString& Referencia,
                                        Currency Total, const QDate& Hoje, const ComumPagar& Comum) {
  DistribuicaoPagar d;
  if (Forma.trimmed().isEmpty()) {
    d.Recusa = recusa(S, QStringLiteral(", você não definiu a Forma de Pagamento, Por Favor Verifique !!!"),
                      QStringLiteral("CbFormaCc"));
    return d;
  }
  LinhaPagar l = aberta(linha(Comum), Hoje, Total);
  l.Forma = Forma;
  l.Documento = QStringLiteral("C.CLIENTE");
  l.NumeroDocumento = Cheque;
  l.Historico = QStringLiteral("Pag. Conta Cliente, Ref.:") + Referencia;
  d.Linhas << l;
  return d;
}

DistribuicaoPagar DistribuiPrazo(const SessaoCaixa& S, const EntradaPrazo& e, const QString& R, Currency Total, const QDate& Hoje,
                                 const ComumPagar& Comum) {
  DistribuicaoPagar d;
  const QDate dataEntrada = leData(e.DataEntrada);
  if (!emBranco(e.DataEntrada) && !dataEntrada.isValid()) {
    d.Recusa = dataInvalida(S, QStringLiteral("a data do Primeiro Pagamento"), QStringLiteral("DataEntrada"));
    return d;
  }
  double juros = 0;
  bool jurosOk = true;
  if (!e.Juros.trimmed().isEmpty()) {
    const NumeroDigitado j = LeNumeroDigitado(e.Juros, LimitesNumero{2, 999999999.99, false});
    jurosOk = j.Valido;
    juros = j.Valor;
  }
  if (!jurosOk) {
    d.Recusa = {S.Apelido() + QStringLiteral(" o Valor do Juros está Incorreto, o Valor Padrão deve ser do tipo "
                                               "[312875,34] sem pontos e virgula apenas nos centavos, por favor "
                                               "Verifique."),
                QStringLiteral("juros")};
    return d;
  }
  Currency entrada = 0;
  if (!valorDigitadoPagar(S, e.Entrada, QStringLiteral("Valor da Entrada"), QStringLiteral("Entrada"), entrada, d.Recusa))
    return d;
  if (e.FormaEntrada.trimmed().isEmpty() && entrada > 0) {
    d.Recusa = recusa(S, QStringLiteral(", você não definiu a forma de pagamento da entrada, por favor verifique !!!"),
                      QStringLiteral("CbFormaEntrada"));
    return d;
  }
  if (e.FormaParcela.trimmed().isEmpty()) {
    d.Recusa = recusa(S, QStringLiteral(", você não definiu a forma de pagamento das parcelas, por favor verifique !!!"),
                      QStringLiteral("CbFormaParcela"));
    return d;
  }
  const int E = entrada > 0 ? 1 : 0;
  if (Total < entrada) {
    d.Recusa = recusa(S, QStringLiteral(", o valor do primeiro pagamento está maior que o valor Total, verifique."),
                      QStringLiteral("Entrada"));
    return d;
  }
  if (entrada > 0 && emBranco(e.DataEntrada)) {
    d.Recusa = recusa(S, QStringLiteral(", Preencha a data do Primeiro Pagamento pois existe um Valor de Entrada !!!"),
                      QStringLiteral("DataEntrada"));
    return d;
  }
  int q = 0, f = 0;
  if (!contagemDigitadaPagar(S, e.QtdeParcelas, QStringLiteral("Qtde parcelas"), QStringLiteral("EdQtdeParcelas"), q,
                             d.Recusa) ||
      !contagemDigitadaPagar(S, e.Frequencia, QStringLiteral("Frequência"), QStringLiteral("EdFrequencia"), f,
                             d.Recusa))
    return d;
  const QDate contagem = leData(e.DataContagem);
  if (q > 0 && (f > 0 || e.IncrementarMes)) {
    // Series: equal instalments, the remainder on the last.
    if (!contagem.isValid()) {
      d.Recusa = dataInvalida(S, QStringLiteral("a data Inicial da Contagem"), QStringLiteral("DataContagem"));
      return d;
    }
    const Currency resto0 = double(Total) - double(entrada);
    const Currency i = ArredondaDuasCasas(double(resto0) / q);
    const Currency resto = double(resto0) - q * double(i);
    if (entrada > 0) {
      LinhaPagar l = linha(Comum);
      l.Forma = e.FormaEntrada;
      l.Documento = documento(R, 1);
      if (dataEntrada > Hoje) {
        l = aberta(l, dataEntrada, entrada);
        l.Historico = QStringLiteral("Pag. entrada, Ref.:") + R;
      } else {
        l = paga(l, dataEntrada, entrada);
        l.Historico = QStringLiteral("Pag. entrada Ref.:") + R;
      }
      d.Linhas << l;
    }
    int mes = contagem.month(), ano = contagem.year();
    for (int k = 1; k <= q; ++k) {
      QDate venc;
      if (e.IncrementarMes) {
        if (++mes > 12) {
          mes = 1;
          ++ano;
        }
        // A day the month lacks is lowered to the month's last (at most by 3).
        for (int menos = 0; menos <= 3 && !venc.isValid(); ++menos) venc = QDate(ano, mes, contagem.day() - menos);
      } else {
        venc = contagem.addDays(qint64(k) * f);
      }
      const Currency valor = k == q ? Currency(double(i) + double(resto)) : i;
      LinhaPagar l = aberta(linha(Comum), venc, valor);
      l.Forma = e.FormaParcela;
      l.Documento = documento(R, k + E);
      l.Historico = QStringLiteral("Pag. Pré, Prestação ") + doisDigitos(k + E) + u'/' + doisDigitos(q + E) +
                    QStringLiteral(" Ref.:") + R;
      d.Linhas << l;
    }
  } else {
    QList<int> dias;
    if (entrada < Total && !diasDigitados(e.P, 7, QStringLiteral("P"), dias, d.Recusa)) return d;
    const int n = int(dias.size());
    if (n > 0) {
      Currency resto = Total;
      if (entrada > 0) {
        resto = double(Total) - double(entrada);
        // A down payment dated ahead is still to be received, as in the series
        // plan: taken as paid it would post a receipt the client has not made.
        LinhaPagar l =
            dataEntrada > Hoje ? aberta(linha(Comum), dataEntrada, entrada) : paga(linha(Comum), dataEntrada, entrada);
        l.Forma = e.FormaEntrada;
        l.Documento = documento(R, 1);
        l.Historico = QStringLiteral("Pag. à vista entrada Ref.:") + R;
        d.Linhas << l;
      }
      if (!contagem.isValid()) {
        // The down payment stays in the grid, as the window leaves it.
        d.Recusa = dataInvalida(S, QStringLiteral("a data Inicial da Contagem"), QStringLiteral("DataContagem"));
        return d;
      }
      const Currency i = n == 1 ? resto : Currency(TruncaDuasCasas(double(resto) / n));
      for (int k = 1; k <= n; ++k) {
        const QDate venc = contagem.addDays(dias[k - 1]);
        const Currency valor =
            n == 1 ? resto : k < n ? i : Currency(double(resto) - TruncaDuasCasas((n - 1) * double(i)));
        LinhaPagar l = aberta(linha(Comum), venc, valor);
        l.Forma = e.FormaParcela;
        l.Documento = documento(R, k + E);
        l.Historico = QStringLiteral("Pag. Pré, Prestação ") + doisDigitos(k + E) + u'/' + doisDigitos(n) +
                      QStringLiteral(" Ref.:") + R;
        d.Linhas << l;
      }
    } else if (entrada > 0 && entrada < Total) {
      // A down payment with nothing to spread the rest over: one row of the
      // whole total would take as paid what the client did not pay.
      d.Recusa = recusa(S,
                        QStringLiteral(", o valor da Entrada está menor que o do Total da Compra, e não existe dados "
                                       "em P1,P2,P3... para distribuir o restante, Verifique !!!"),
                        QStringLiteral("P1"));
      return d;
    } else {
      LinhaPagar l = linha(Comum);
      l.Documento = documento(R, 1);
      if (entrada <= 0) {
        l = aberta(l, dataEntrada, Total);
        l.Forma = PrimeiroPreenchido(e.FormaParcela, e.FormaEntrada);
        l.Historico = QStringLiteral("Pag. pré datado Ref.:") + R;
      } else if (dataEntrada <= Hoje) {
        l = paga(l, dataEntrada, Total);
        l.Forma = e.FormaEntrada;
        l.Historico = QStringLiteral("Pag. à vista Ref.:") + R;
      } else {
        l = aberta(l, dataEntrada, Total);
        l.Forma = e.FormaEntrada;
        l.Historico = QStringLiteral("Pag. pré datado Ref.:") + R;
      }
      d.Linhas << l;
    }
  }
  aplicaJuros(d.Linhas, juros, Hoje);
  return d;
}

DistribuicaoPagar DistribuiCartao(const SessaoCaixa& S, const EntradaCartao& e, const QString& R, Currency Total,
                                  const QDate& Hoje, const ComumPagar& Comum,
                                  const std::function<FormaPagar(const QString&)>& Forma) {
  DistribuicaoPagar d;
  int E = 0;
  Currency entrada = 0;
  if (!valorDigitadoPagar(S, e.Valor, QStringLiteral("Valor da Entrada"), QStringLiteral("ValorEntradaCartao"), entrada,
                          d.Recusa))
    return d;
  if (entrada > 0) {
    E = 1;
    if (e.FormaEntrada.trimmed().isEmpty()) {
      d.Recusa = recusa(S, QStringLiteral(", você não definiu a forma de pagamento da entrada, por favor verifique !!!"),
                        QStringLiteral("CartaoPreEntrada"));
      return d;
    }
    if (Total < entrada) {
      d.Recusa = recusa(S,
          QStringLiteral(", o valor da entrada não pode ser maior que o valor Total. Por Favor Verifique !!!"),
          QStringLiteral("ValorEntradaCartao"));
      return d;
    }
    if (emBranco(e.Data)) {
      d.Recusa = recusa(S, QStringLiteral(", Preencha a data do primeiro pagamento pois existe um valor de entrada !!!"),
                        QStringLiteral("DataEntradaCartao"));
      return d;
    }
    const QDate dataEntrada = leData(e.Data);
    if (!dataEntrada.isValid()) {
      d.Recusa = dataInvalida(S, QStringLiteral("a data do Primeiro Pagamento"), QStringLiteral("DataEntradaCartao"));
      return d;
    }
    if (e.NumeroCartao.trimmed().isEmpty()) {
      d.Recusa = recusa(S, QStringLiteral(", informe o Número e o Vencimento do Cartão !!!"),
                        QStringLiteral("NumeroCartaoPre"));
      return d;
    }
    if (entrada == Total) {
      const FormaPagar f = Forma(e.FormaEntrada);
      // What the card pays after its fee at the cent, cut as its instalments'
      // net is: 50,25 at 5 % is 47,73, never 47,7375, which no one can pay.
      LinhaPagar l =
          aberta(linha(Comum), Hoje.addDays(f.Dias), TruncaDuasCasas(double(Total) * (1 - f.Administracao / 100)));
      l.Forma = e.FormaEntrada;
      l.Documento = documento(R, 1);
      l.NumeroDocumento = e.NumeroCartao;
      l.Historico = QStringLiteral("Pg Cartão Ref.:") + R;
      d.Linhas << l;
    } else {
      LinhaPagar l = linha(Comum);
      l = dataEntrada > Hoje ? aberta(l, dataEntrada, entrada) : paga(l, dataEntrada, entrada);
      l.Forma = e.FormaEntrada;
      l.Documento = documento(R, 1);
      l.Historico = QStringLiteral("Ent Ct Pré Ref.:") + R;
      d.Linhas << l;
    }
  }
  QList<int> dias;
  if (entrada < Total && !diasDigitados(e.P, 6, QStringLiteral("CartaoP"), dias, d.Recusa)) return d;
  const int n = int(dias.size());
  if (n == 0 && entrada < Total) {
    d.Linhas.clear();
    d.Recusa = recusa(S, QStringLiteral(", o valor da Entrada está menor que o do Total da Compra, e não existe dados em "
                                     "P1,P2,P3... para distribuir o restante, Verifique !!!"),
                      QStringLiteral("CartaoP1"));
    return d;
  }
  if (n > 0) {
    if (e.Nome.trimmed().isEmpty()) {
      d.Recusa = recusa(S, QStringLiteral(", informe o nome do Cartão  !!!"), QStringLiteral("NomeCartaoPre"));
      return d;
    }
    const QDate contagemCartao = leData(e.DataContagem);
    if (emBranco(e.DataContagem) || !contagemCartao.isValid()) {
      d.Recusa = recusa(S, QStringLiteral(", a data inicial da contagem não pode ficar em branco !!!"),
                        QStringLiteral("DataContagemCartao"));
      return d;
    }
    const FormaPagar f = Forma(e.Nome);
    if (!f.Existe) {
      // Another card's fee is never taken: the plan stops here.
      d.Linhas.clear();
      d.Recusa = recusa(S, QStringLiteral(", Nome de Cartão Não Encontrado, Por Favor Verifique !!!"),
                        QStringLiteral("NomeCartaoPre"));
      return d;
    }
    // Each instalment, and what of it the card pays after its fee (at the cent, cut).
    const Currency i = TruncaDuasCasas(double(Total - entrada) / n);
    const Currency resto = ArredondaValor(double(Total - entrada) - n * double(i), 3);
    const Currency liquido = TruncaDuasCasas((1 - f.Administracao / 100) * double(i));
    // Each instalment on its own day counted from the card page's start date.
    for (int k = 1; k <= n; ++k) {
      const QDate venc = contagemCartao.addDays(dias[k - 1]);
      LinhaPagar l = aberta(linha(Comum), venc, k == n && resto > 0 ? liquido + resto : liquido);
      l.Forma = e.Nome;
      l.Documento = documento(R, k + E);
      l.NumeroDocumento = e.NumeroCartao;
      l.Historico = QStringLiteral("Ct Pré Parcela ") + doisDigitos(k + E) + u'/' + doisDigitos(n) +
                    QStringLiteral(" Ref.:") + R;
      d.Linhas << l;
    }
  }
  return d;
}

RecusaPagar ConfereLinhaPagar(const SessaoCaixa& S, LinhaPagar& l, const QDate& Hoje, const OpcoesLinhaPagar& o,
                              const std::function<FormaPagar(const QString&)>& Forma,
                              const std::function<bool(const QString&)>& ContaValida) {
  if (!l.ClienteConta.trimmed().isEmpty() && !ContaValida(l.ClienteConta))
    return recusa(S, QStringLiteral(", conta corrente não cadastrada !!!"), QStringLiteral("clienteconta"));
  if (l.Conciliado != u"SIM" && l.Conciliado != u"NÃO")
    return recusa(S, QStringLiteral(", conciliado tem que ser (Sim ou Não) !!!"), QStringLiteral("conciliado"));
  if (l.Conciliado == u"SIM" && !l.Pagamento.isValid())
    return recusa(S, QStringLiteral(", conciliado (Sim) tem que ter data de pagamento !!!"),
                  QStringLiteral("datapagamento"));
  if (l.Forma.trimmed().toUpper() == u"DINHEIRO" && l.Vencimento.isValid() && l.Vencimento <= Hoje) {
    l.Pagamento = l.Vencimento;
    l.Real = l.Previsto;
  }
  if (!l.Vencimento.isValid())
    return recusa(S, QStringLiteral(", a data de vencimento não pode ficar em branco !!!"),
                  QStringLiteral("datavencimento"));
  if (l.Previsto == 0)
    return recusa(S, QStringLiteral(", o valor previsto não pode ficar zerado !!!"), QStringLiteral("valorprevisto"));
  if (o.CartaoPrincipal || o.ContaVinculada) {
    const FormaPagar f = Forma(l.Forma);
    // The fee at the cent, a half cent above, as the till's: 4 % of 33,33 is 1,33.
    if (o.CartaoPrincipal && f.Administracao > 0) l.TaxaCartao = DinheiroVezes(l.Previsto, f.Administracao / 100);
    if (o.ContaVinculada && !f.ClienteConta.trimmed().isEmpty()) l.ClienteConta = f.ClienteConta;
  }
  return {};
}

bool ContaCorrenteValida(const SessaoCaixa& S, const QString& Conta) {
  TZQuery q(S.Rede);
  abre(q,
       QStringLiteral("select recno from conta where clienteconta=:c and ") + SqlContaSemInvestimento() +
           QStringLiteral(" and coalesce(ativa,'')<>'N' and coalesce(ativavendas,'')<>'N' limit 0,1"),
       {{QStringLiteral("c"), Conta.trimmed()}});
  return !q.IsEmpty();
}

int DiasAteSegunda(const QDate& Vencimento) {
  if (!Vencimento.isValid()) return 0;
  return Vencimento.dayOfWeek() == 7 ? 1 : Vencimento.dayOfWeek() == 6 ? 2 : 0;
}

QString PerguntaFimDeSemana(const SessaoCaixa& S, const QDate& Vencimento) {
  const QString dia = DiasAteSegunda(Vencimento) == 1 ? QStringLiteral(", A data de Vencimento ficou definidade para "
                                                                       "um Domingo. Gostaria que eu mudasse para a "
                                                                       "Segunda ?")
                                                      : QStringLiteral(", A data de Vencimento ficou definidade para "
                                                                       "um Sábado. Gostaria que eu mudasse para a "
                                                                       "Segunda ?");
  return msg(S, dia + QStringLiteral(", você pode definir na configuração Global se não quer mais que faça esse tipo de "
                                  "Pergunta !!!"));
}

QString DocumentoSeguinte(const QString& Documento) {
  if (Documento.isEmpty()) return Documento;
  const QChar ultimo = Documento.back();
  return Documento.left(Documento.size() - 1) + QString::number(ultimo.digitValue() + 1);
}

QString TabelaPagarTmp(const SessaoCaixa& S) { return S.TabelaMaquina(QStringLiteral("temppagar")); }

void LimpaPagarTmp(const SessaoCaixa& S) { executa(S.Tmp, QStringLiteral("delete from ") + TabelaPagarTmp(S), {}); }

QList<LinhaPagar> LePagarTmp(const SessaoCaixa& S) {
  QList<LinhaPagar> r;
  TZQuery q(S.Tmp);
  abre(q, QStringLiteral("select * from ") + TabelaPagarTmp(S) + QStringLiteral(" order by recno"), {});
  for (q.First(); !q.Eof(); q.Next()) {
    LinhaPagar l;
    l.Cliente = txt(q, "cliente");
    l.Vencimento = data(q, "datavencimento");
    l.Previsto = num(q, "valorprevisto");
    l.Pagamento = data(q, "datapagamento");
    l.Real = num(q, "valorreal");
    l.Forma = txt(q, "formapagamento");
    l.Documento = txt(q, "documento");
    l.Conciliado = txt(q, "conciliado");
    l.ClienteConta = txt(q, "clienteconta");
    l.NumeroDocumento = txt(q, "numerodocumento");
    l.Historico = txt(q, "historico");
    l.CustoPrincipal = txt(q, "custoprincipal");
    l.CustoSecundario = txt(q, "custosecundario");
    l.Nf = txt(q, "nf");
    l.TaxaCartao = num(q, "taxacartao");
    r << l;
  }
  return r;
}

QString TipoRecPag(ModoPagar Modo, const QString& Numero, const LinhaPagar& l) {
  const bool recebido = l.Real > 0;
  if (Modo == ModoPagar::Pagamentos) return recebido ? QStringLiteral("3") : QStringLiteral("1");
  if (Numero.startsWith(QLatin1String("OR"))) return QStringLiteral("0");
  return recebido ? QStringLiteral("4") : QStringLiteral("2");
}

namespace {
// What the rows leave open on the client's account.
Currency abertoPagar(const QList<LinhaPagar>& Linhas) {
  Currency aberto = 0;
  for (const LinhaPagar& l : Linhas)
    if (l.Real == 0) aberto += l.Previsto;
  return aberto;
}
}  // namespace

RecusaPagar ConfereLancamentoPagar(const SessaoCaixa& S, const LancamentoPagar& p, const QList<LinhaPagar>& Linhas,
                                   const QString& TotalTexto, bool* LimiteLiberado, Currency* LiberadoSobre) {
  if (LimiteLiberado) *LimiteLiberado = false;
  const Currency aberto = abertoPagar(Linhas);
  Currency pago = 0;
  for (const LinhaPagar& l : Linhas) pago += l.Real;
  if (p.LimiteConta > 0 && aberto > 0) {
    const Currency disponivel = LeCreditoCliente(S.Rede, p.Parte, p.Empresa).Disponivel.value_or(Currency());
    if (disponivel <= aberto) {
      MostraMensagem(msg(S, QStringLiteral(", a soma do(s) Pagamento(s) [") +
                                FormatFloat(QStringLiteral("0.00"), double(aberto)) +
                                QStringLiteral("] estoura o limite de crédito disponível [") +
                                FormatFloat(QStringLiteral("0.00"), double(disponivel)) +
                         QStringLiteral("] !!! será ncessário entrar com Senha de Liberação !!!")),
                     QStringLiteral("Limite Estourado !!!"), QStringLiteral("OK"), 0, clRed, 0, 0);
      if (!LiberacaoSupervisor(
              S, QStringLiteral("Libera Limite Estourado"), QStringLiteral("caixaliberalimite"), QString(), 0, 0, 0,
              QStringLiteral("Liberação de Limite estourado para Cliente ") + p.Parte +
                  QStringLiteral(", Valor Total das Compras :") + FormatFloat(QStringLiteral("0.00"), double(aberto))))
        return {QString(), QStringLiteral("grade")};
      if (LimiteLiberado) *LimiteLiberado = true;
      if (LiberadoSobre) *LiberadoSobre = disponivel;
    }
  }
  if (p.Pagina != PaginaPagar::Cartao &&
      ArredondaDinheiro(aberto) + ArredondaDinheiro(pago) < ArredondaDinheiro(p.Documento.Total))
    return {msg(S, QStringLiteral(" O valor a ser distribuído para contas a pagar/receber é =") +
                FormatFloat(QStringLiteral("0.00"), double(aberto + pago)) +
                QStringLiteral(" e está menor do que o valor total da nota que é = ") + TotalTexto +
                QStringLiteral(". Verifique !!!")),
            QStringLiteral("grade")};
  if (p.Pagina == PaginaPagar::ContaCliente) return {};
  for (int i = 0; i < Linhas.size(); ++i) {
    const LinhaPagar& l = Linhas[i];
    if (l.Pagamento.isValid() && l.ClienteConta.trimmed().isEmpty())
      return {msg(S, QStringLiteral(", conta corrente deve ser preenchida para pagamentos a vista.")),
              QStringLiteral("clienteconta"), i};
    if (p.Modo == ModoPagar::Recebimentos) {
      bool achou = false;
      for (const char* t : {"cliente", "clipot", "revenda"})
        achou = achou || !LocalizaCampo(QString::fromLatin1(t), S.Rede, QStringLiteral("Fantasia"), l.Cliente,
                                        QStringLiteral("Fantasia"))
                              .isEmpty();
      if (!achou)
        return {msg(S, QStringLiteral(", O Cliente [") + l.Cliente +
                    QStringLiteral("] não foi encontrado no cadastro de Clientes nem Cliente Potencial, operação "
                                   "abortada.")),
                QStringLiteral("cliente"), i};
    } else if (p.Documento.Tipo == u"2" && !p.TicketOrganizador) {
      if (LocalizaCampo(QStringLiteral("fornec"), S.Rede, QStringLiteral("fantasia"), l.Cliente,
                        QStringLiteral("fantasia"))
              .isEmpty())
        return {msg(S, QStringLiteral(", O Fornecedor [") + l.Cliente + QStringLiteral("] não foi encontrado, operação abortada.")),
                QStringLiteral("cliente"), i, QStringLiteral("ERRO")};
    }
  }
  return {};
}

namespace {
bool debitaCreditoAoLancar(const LancamentoPagar& p, Currency Aberto) {
  return p.Modo == ModoPagar::Recebimentos && Aberto > 0 && !p.Parte.trimmed().isEmpty();
}

// The client's row is locked as the posting's very first statement, before any
// plain read (the document's checks and the opener's own refusal read rows
// too): the transaction's snapshot is taken at its first plain read, so a
// posting for him at another workstation, waited for on this lock, must have
// committed before that snapshot for his credit to be read with it.
void travaClienteAoLancar(const SessaoCaixa& S, const LancamentoPagar& p, Currency Aberto) {
  if (debitaCreditoAoLancar(p, Aberto)) TravaClienteNoLancamento(S.Rede, p.Parte);
}

// Inside the posting, on the client's row locked first: his credit as the
// postings of other workstations left it.
void confereCreditoAoLancar(const SessaoCaixa& S, const LancamentoPagar& p, Currency Aberto) {
  if (!debitaCreditoAoLancar(p, Aberto) || p.LimiteConta <= 0) return;
  const Currency disponivel = LeCreditoCliente(S.Rede, p.Parte, p.Empresa).Disponivel.value_or(Currency());
  if (disponivel > Aberto) return;
  // The release was given over the credit then left: what another workstation
  // spent of it since is beyond what the supervisor released.
  if (p.LimiteLiberado && disponivel >= p.LimiteLiberadoSobre) return;
  throw ERecusaLancamento(msg(
      S, QStringLiteral(", o crédito disponível do cliente [") + p.Parte + QStringLiteral("] mudou para [") +
             FormatFloat(QStringLiteral("0.00"), double(disponivel)) +
             QStringLiteral("]: a soma do(s) Pagamento(s) [") + FormatFloat(QStringLiteral("0.00"), double(Aberto)) +
             QStringLiteral("] estoura o limite de crédito e os pagamentos não foram "
                            "gravados. Tecle F8 de novo para pedir a Senha de Liberação !!!")));
}

// The result centre and plan of accounts of each row, read share-locked inside
// the posting: the rows are written without the entries' rules, so one typed
// that the window's lists do not offer (or that another workstation deleted or
// moved to the other side since) would hold money no income statement line
// shows. A plan is one of the centre's plans when the centre has any, else one
// of the side's: the same list the window drops down.
void confereCentrosAoLancar(const SessaoCaixa& S, const LancamentoPagar& p, const QList<LinhaPagar>& Linhas) {
  const QString excluido = tipoxExcluido(p.Modo);
  const auto existe = [&](const QString& sql, const Parametros& par) {
    TZQuery q(S.Rede);
    abre(q, sql + QStringLiteral(" limit 0,1 lock in share mode"), par);
    return !q.IsEmpty();
  };
  QSet<QString> vistos;
  for (const LinhaPagar& l : Linhas) {
    const QString principal = l.CustoPrincipal.trimmed(), secundario = l.CustoSecundario.trimmed();
    if (vistos.contains(principal + u'\n' + secundario)) continue;
    vistos.insert(principal + u'\n' + secundario);
    if (!principal.isEmpty() &&
        !existe(QStringLiteral("select 1 from ccustop where descricao=:d and coalesce(Tipox,'')<>:t"),
                {{QStringLiteral("d"), principal}, {QStringLiteral("t"), excluido}}))
      throw ERecusaLancamento(msg(S, QStringLiteral(", o centro de resultado [") + principal +
                                         QStringLiteral("] não está na lista de centros de resultado: nada foi "
                                                        "gravado !!!")));
    if (secundario.isEmpty()) continue;
    const bool planosDoCentro =
        existe(QStringLiteral("select 1 from prisec where principal=:p"), {{QStringLiteral("p"), principal}});
    if (planosDoCentro ? !existe(QStringLiteral("select 1 from prisec where principal=:p and secundario=:d"),
                                 {{QStringLiteral("p"), principal}, {QStringLiteral("d"), secundario}})
                       : !existe(QStringLiteral("select 1 from ccustos where descricao=:d and coalesce(Tipox,'')<>:t"),
                                 {{QStringLiteral("d"), secundario}, {QStringLiteral("t"), excluido}}))
      throw ERecusaLancamento(msg(S, QStringLiteral(", o plano de contas [") + secundario +
                                         QStringLiteral("] não está na lista de planos de contas: nada foi "
                                                        "gravado !!!")));
  }
}

// Inside the posting, the document's header row first: an item or a value of
// the document being stored at another workstation commits before this
// posting reads the total, and one that comes later waits for this one (and
// finds the document paid). The entries are written on the total the window
// shows, so a total changed since then refuses the posting; so do entries of a
// document paid only once that another workstation posted since the window
// opened.
void confereDocumentoAoLancar(const SessaoCaixa& S, const LancamentoPagar& p, const QString& Empresa) {
  const DocumentoPagar& d = p.Documento;
  // The opener's own refusal, made again after the header is locked (or at
  // once for a document with no header here, as an archived activity).
  const auto recusaDoChamador = [&] {
    if (p.RecusaAoLancar)
      if (const QString recusa = p.RecusaAoLancar(S.Rede); !recusa.isEmpty()) throw ERecusaLancamento(recusa);
  };
  if (!d.Existe || !kvschema::NomeSimples(d.Tabela)) {
    recusaDoChamador();
    return;
  }
  const bool ticket = TabelaDeAtividade(d.Tabela);
  TZQuery q(S.Rede);
  abre(q,
       QStringLiteral("select total from ") + d.Tabela + QStringLiteral(" where Numero=:n") +
           (ticket ? QString() : QStringLiteral(" and Empresa=:e")) + QStringLiteral(" limit 0,1 for update"),
       ticket ? Parametros{{QStringLiteral("n"), d.Numero}}
              : Parametros{{QStringLiteral("n"), d.Numero}, {QStringLiteral("e"), d.Empresa}});
  if (q.IsEmpty())
    throw ERecusaLancamento(msg(S, QStringLiteral(", o documento [") + d.Numero +
                                       (ticket ? QStringLiteral("] foi excluído em outra estação")
                                               : DocumentoForaDaEmpresa(S.Rede, d.Tabela, d.Empresa, d.Numero, d.Recno)) +
                                       QStringLiteral(" e os pagamentos não foram gravados !!!")));
  const Currency total = num(q, "total");
  if (ArredondaDinheiro(total) != ArredondaDinheiro(d.Total))
    throw ERecusaLancamento(msg(
        S, QStringLiteral(", o total do documento [") + d.Numero + QStringLiteral("] mudou para [") +
               FormatFloat(QStringLiteral("0.00"), double(total)) +
               QStringLiteral("] em outra estação (a janela mostra [") + FormatFloat(QStringLiteral("0.00"), double(d.Total)) +
               QStringLiteral("]) e os pagamentos não foram gravados. Saia e abra o pagamento de novo !!!")));
  recusaDoChamador();
  if (!p.SoSemPagamentos) return;
  TZQuery e(S.Rede);
  abre(e,
       QStringLiteral("select recno from recpag where Empresa=:e and ") +
           CondicaoEntradasDoDocumento(QStringLiteral("Documento"), QStringLiteral("n")) +
           QStringLiteral(" and Documento not like '%-FR' limit 0,1 lock in share mode"),
       Parametros{{QStringLiteral("e"), Empresa}, {QStringLiteral("n"), d.Numero}});
  if (e.IsEmpty()) return;
  throw ERecusaLancamento(msg(S, QStringLiteral(", outra estação já lançou pagamentos do documento [") + d.Numero +
                                     QStringLiteral("] e estes pagamentos não foram gravados !!!")));
}
}  // namespace

void LancaPagamentos(const SessaoCaixa& S, const LancamentoPagar& p, const QList<LinhaPagar>& Linhas) {
  const QString empresa = PrimeiroPreenchido(p.EmpresaLancamento, p.Documento.Empresa, p.Empresa);
  const QString empresaCaixa = PrimeiroPreenchido(p.EmpresaLancamento, p.Empresa);
  const QString sqlRecPag = QStringLiteral(
      "insert into recpag (Empresa,cliente,Documento,DataDocumento,DataVencimento,datapagamento,ValorPrevisto,"
      "valororiginal,ValorReal,Conciliado,Tipo,CustoSecundario,CustoPrincipal,FormaPagamento,ClienteConta,"
      "TipoLancamento,Operador,maquina,DataHoraAtualizado,numerodocumento,nf,Historico) values (:emp,:cli,:doc,"
      ":emissao,:venc,:pag,:prev,:orig,:real,:conc,:tipo,:sec,:pri,:forma,:conta,'NORMAL',:oper,:maq,:agora,:numdoc,"
      ":nf,:hist)");
  const QString sqlCaixa = QStringLiteral(
      "insert into caixa (NumeroCaixa,NumeroDocumento,DataEmissao,Empresa,FormaPagamento,cliente,Documento,Valor,"
      "Operador,Desconto,DataHoraEmissao,vendedor) values (:caixa,'PRODUTO',:emissao,:emp,:forma,:cli,:doc,:valor,"
      ":oper,:desc,:agora,:vend)");
  const auto grava = [&] {
    travaClienteAoLancar(S, p, abertoPagar(Linhas));
    confereDocumentoAoLancar(S, p, empresa);
    confereCreditoAoLancar(S, p, abertoPagar(Linhas));
    confereCentrosAoLancar(S, p, Linhas);
    const MomentoServidor agora = AgoraServidor(S.Rede);
    const QDateTime momento = QDateTime::fromString(agora.DataHoraTexto, QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    const auto caixa = [&](const LinhaPagar& l) {
      executa(S.Rede, sqlCaixa,
              {{QStringLiteral("caixa"), S.Maquina},
               {QStringLiteral("emissao"), dataOuNulo(p.Emissao)},
               {QStringLiteral("emp"), empresaCaixa},
               {QStringLiteral("forma"), l.Forma},
               {QStringLiteral("cli"), l.Cliente},
               {QStringLiteral("doc"), l.Documento},
               {QStringLiteral("valor"), double(l.Previsto)},
               {QStringLiteral("oper"), p.Usuario},
               {QStringLiteral("desc"), double(p.Documento.DescontoTotal)},
               {QStringLiteral("agora"), momento},
               {QStringLiteral("vend"), p.Vendedor}});
    };
    const auto recpag = [&](const LinhaPagar& l, const QString& doc, const QString& tipo, double previsto,
                            double original, const QVariant& real) {
      executa(S.Rede, sqlRecPag,
              {{QStringLiteral("emp"), empresa},
               {QStringLiteral("cli"), l.Cliente},
               {QStringLiteral("doc"), doc},
               {QStringLiteral("emissao"), dataOuNulo(p.Emissao)},
               {QStringLiteral("venc"), dataOuNulo(l.Vencimento)},
               {QStringLiteral("pag"), dataOuNulo(l.Pagamento)},
               {QStringLiteral("prev"), previsto},
               {QStringLiteral("orig"), original},
               {QStringLiteral("real"), real},
               {QStringLiteral("conc"), l.Conciliado},
               {QStringLiteral("tipo"), tipo},
               {QStringLiteral("sec"), l.CustoSecundario},
               {QStringLiteral("pri"), l.CustoPrincipal},
               {QStringLiteral("forma"), l.Forma},
               {QStringLiteral("conta"), l.ClienteConta},
               {QStringLiteral("oper"), p.Usuario},
               {QStringLiteral("maq"), p.Maquina},
               {QStringLiteral("agora"), momento},
               {QStringLiteral("numdoc"), l.NumeroDocumento},
               {QStringLiteral("nf"), l.Nf},
               {QStringLiteral("hist"), l.Historico}});
    };
    if (p.Pagina == PaginaPagar::ContaCliente) {
      if (Linhas.isEmpty()) return;
      const LinhaPagar& l = Linhas.first();
      // The client's running account is one open row: the open rows of the
      // company's account, locked, go into the new one, which carries their
      // sum and this amount; left open beside it they would be owed twice.
      TZQuery abertas(S.Rede);
      abre(abertas,
           QStringLiteral("select recno,valorprevisto from recpag where Cliente=:c and Empresa=:e and Tipo='2' and "
                          "Documento='C.CLIENTE' and coalesce(ValorReal,0)=0 for update"),
           {{QStringLiteral("c"), l.Cliente}, {QStringLiteral("e"), empresa}});
      Currency saldo = 0;
      for (abertas.First(); !abertas.Eof(); abertas.Next()) {
        saldo += Currency(abertas.Fields(1)->AsFloat());
        ExcluiLancamentosComRateio(S.Rede, QStringLiteral("recno=:r"),
                                   {{QStringLiteral("r"), abertas.Fields(0)->AsLargeInt()}});
      }
      const double valor = double(saldo + l.Previsto);
      recpag(l, QStringLiteral("C.CLIENTE"), QStringLiteral("2"), valor, valor, QVariant());
      caixa(l);
      return;
    }
    for (const LinhaPagar& l : Linhas) {
      const QString tipo = TipoRecPag(p.Modo, p.Documento.Numero, l);
      const bool taxaLancada = (tipo == u"2" || tipo == u"4") && l.TaxaCartao > 0;
      if (taxaLancada)
        LancaTaxaCartao(S, l.Documento, empresa, l.Cliente, l.Forma,
                        l.Vencimento.toString(QStringLiteral("dd/MM/yyyy")), l.ClienteConta,
                        l.TaxaCartao, l.Previsto, true, agora);
      // The form's fee comes off a receivable of the other pages; a form not in
      // the register takes none.
      double taxa = 0;
      if (p.Pagina != PaginaPagar::Cartao && p.Modo == ModoPagar::Recebimentos) {
        const FormaPagar f = LeFormaPagar(S, l.Forma, empresa);
        if (f.Existe && f.Administracao > 0) taxa = f.Administracao / 100;
      }
      // At the cent, a half cent above, as the till's card amount after its fee:
      // 33,33 less 2,5 % is 32,50, never 32,4968, which no one can pay. Where the
      // fee is posted as a payable, the net is the amount less that very fee, so
      // the two add up to the amount: 10,20 at 2,5 % is a fee of 0,26 and a net
      // of 9,94, where 9,95 made them 10,21.
      const auto liquido = [&](Currency Valor) {
        if (taxa == 0) return Valor;
        if (taxaLancada) return Valor - (Valor == l.Previsto ? l.TaxaCartao : DinheiroVezes(Valor, taxa));
        return DinheiroVezes(Valor, 1 - taxa);
      };
      const double previsto = double(liquido(l.Previsto));
      const QVariant real = l.Pagamento.isValid() && l.Real > 0 ? QVariant(double(liquido(l.Real))) : QVariant();
      recpag(l, l.Documento, tipo, previsto, double(l.Previsto), real);
      if (tipo == u"2" || tipo == u"4") caixa(l);
    }
    if (p.Modo == ModoPagar::Recebimentos && S.Config.atualizarformapagcliente && !Linhas.last().Cliente.isEmpty()) {
      // The customer of the posting's company only: another shop's customer
      // of the same trade name keeps its own usual form.
      TZQuery c(S.Rede);
      AbreConsultaParametros(&c, S.Rede,
                             QStringLiteral("select recno from cliente where fantasia=:c") + EmpresaPrimeiroSql() +
                                 QStringLiteral(" for update"),
                             {{QStringLiteral("c"), Linhas.last().Cliente}, {QStringLiteral("empresa"), p.Empresa}});
      if (!c.IsEmpty())
        executa(S.Rede, QStringLiteral("update cliente set formapagamento=:f where recno=:r"),
                {{QStringLiteral("f"), Linhas.last().Forma}, {QStringLiteral("r"), c.Fields(0)->AsLargeInt()}});
    }
  };
  ExecutaLancamento([&] {
    grava();
    if (p.AoLancar) p.AoLancar(S.Rede);
  }, S.Rede);
}

namespace {
QStringList lista(const SessaoCaixa& S, const QString& sql, const Parametros& p) {
  QStringList l;
  TZQuery q(S.Rede);
  abre(q, sql, p);
  for (q.First(); !q.Eof(); q.Next()) l << q.Fields(0)->AsString();
  return l;
}
}  // namespace

QStringList ListaCentrosResultado(const SessaoCaixa& S, ModoPagar Modo) {
  return lista(S, QStringLiteral("select descricao from ccustop where coalesce(Tipox,'')<>:t order by descricao"),
               {{QStringLiteral("t"), tipoxExcluido(Modo)}});
}

QStringList ListaPlanosDeConta(const SessaoCaixa& S, ModoPagar Modo, const QString& Principal) {
  const QStringList l = lista(S, QStringLiteral("select secundario from prisec where principal=:p order by secundario"),
                              {{QStringLiteral("p"), Principal}});
  if (!l.isEmpty()) return l;
  return lista(S, QStringLiteral("select descricao from ccustos where coalesce(Tipox,'')<>:t order by descricao"),
               {{QStringLiteral("t"), tipoxExcluido(Modo)}});
}

QStringList ListaContasCorrentes(const SessaoCaixa& S) {
  return lista(S, QStringLiteral("select clienteconta from conta where ") + SqlContaSemInvestimento() +
                      QStringLiteral(" and coalesce(ativa,'')<>'N' and coalesce(ativavendas,'')<>'N' order by clienteconta"),
               {});
}

Currency SaldoContaCliente(const SessaoCaixa& S, const QString& Cliente, const QString& Empresa) {
  TZQuery q(S.Rede);
  abre(q,
       QStringLiteral("select sum(valorprevisto) from recpag where Cliente=:c and Empresa=:e and Tipo='2' and "
                      "Documento='C.CLIENTE' and coalesce(ValorReal,0)=0"),
       {{QStringLiteral("c"), Cliente}, {QStringLiteral("e"), Empresa}});
  return q.IsEmpty() || q.Fields(0)->IsNull() ? Currency(0) : Currency(q.Fields(0)->AsFloat());
}

DescontoPagar ConfereDescontoPagar(double Desconto, const DocumentoPagar& d, double DescontoItens, double Maximo) {
  DescontoPagar r;
  r.Maximo = Maximo;
  // Measured against the document before any discount of this window (its
  // total and the discount it holds now), so a discount given before is not
  // held against the next one; the items' discount counts on both sides.
  const double base = double(d.Total) + double(d.DescontoTotal) + DescontoItens;
  r.Percentual = base > 0 ? (Desconto + DescontoItens) * 100 / base : 0;
  const bool tipo = d.Numero.size() >= 2 && QStringLiteral("VNOSPDPP").contains(d.Numero.left(2));
  r.PedeLiberacao = Desconto > 0 && tipo && Maximo > 0 && r.Percentual > Maximo + 1e-9;
  return r;
}

void AplicaDescontoPagar(DocumentoPagar& d, double Desconto, Currency Bruto) {
  d.DescontoTotal = Desconto;
  d.Total = double(Bruto) - Desconto;
}
