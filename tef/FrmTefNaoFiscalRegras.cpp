/*
 * Plays a non-fiscal coupon for the TEF component and keeps the database trail of a sale's card
 * payments. LigaCupomTef installs handlers that share one CupomTefNaoFiscal, changing its state
 * and total as the component sends commands and receipts. On the database side, RecriaTefTemp
 * empties the workstation's rows, UltimoRecnoTefTemp marks where they end before a payment,
 * RegistraConfirmacoesTef adds a row per confirmed response, and RotulaTefTemp then puts the
 * sale's forms of payment on the rows past that mark. That last step pairs by position, so the
 * cards must keep the order CartoesDaVendaTef gave them.
 */
#include "tef/FrmTefNaoFiscalRegras.h"

#include <QDir>
#include <QSettings>

#include "app/core/FrmVariaveis.h"
#include "common/core/LinhaDaEmpresa.h"
#include "common/core/UntFuncoesGenericas_Mensagem.h"
#include "common/core/UntFuncoesGenericas_Texto.h"
#include "db/GenericoDb.h"
#include "db/KvConnect.h"
#include "db/UntFuncoesSql.h"
#include "platform/KvBancoQuery.h"
#include "platform/KvSysUtils.h"
#include "tef/KvTEFComum.h"
#include "tef/KvTEFDRedes.h"
#include "tef/KvTEFDVeSPague.h"

namespace {

// The subtotal the component reads back as a number: rounded to cents, as the
// card amount it is compared with.
QString valorTextoJanelaTef(Currency v) { return TextoValorTef(v); }

// Without an Imprime callback nothing is printed and nothing is reported. The print is tried
// before the flag is tested, so later documents still go to the printer after a failure was told;
// the flag silences just the repeated warning.
void imprimeCupomTef(CupomTefNaoFiscal& c, const QStringList& linhas) {
  if (!c.Imprime || c.Imprime(linhas) || c.FalhaImpressaoAvisada) return;
  // Set before the callback runs, so a print started from inside the warning cannot warn again.
  c.FalhaImpressaoAvisada = true;
  if (c.AvisaFalhaImpressao) c.AvisaFalhaImpressao(TextoFalhaComprovanteTef(c.Apelido));
}

void registraCupomTef(CupomTefNaoFiscal& c, const QString& t) {
  if (c.Registra) c.Registra(t);
}

void gravaLogCupomTef(CupomTefNaoFiscal& c, const QString& op, const QString& detalhe) {
  if (c.GravaLogMensal) c.GravaLogMensal(op, detalhe);
}

}  // namespace

QString TextoFalhaComprovanteTef(const QString& Apelido) {
  return Apelido + QStringLiteral(", o comprovante do cartão não foi impresso! A transação foi aprovada; ") +
         QStringLiteral("use a reimpressão nas funções administrativas do TEF (TEF administração) para imprimi-lo.");
}

// The subtraction is done in whole cents so that a fully paid coupon gives exactly zero. A total
// of 100,00 with 60,00 pending is 10000 - 6000 = 4000 cents, or 40,00. With AutoEfetuarPagamento
// the pending payments are not taken off.
Currency SaldoRestanteCupomTef(const TKvTEFD& Tef, const CupomTefNaoFiscal& Cupom) {
  if (Tef.AutoEfetuarPagamento()) return Cupom.Total;
  return MoedaDeCentavosTef(CentavosTef(Cupom.Total) - CentavosTef(Tef.RespostasPendentes.TotalPagamentos()));
}

// The handlers keep plain pointers to both objects and own neither, so Tef and Cupom must live for
// as long as the component can call them. Calling this again replaces the handlers, and the
// component then works on the new coupon.
void LigaCupomTef(TKvTEFD& Tef, CupomTefNaoFiscal& Cupom) {
  TKvTEFD* tef = &Tef;
  CupomTefNaoFiscal* c = &Cupom;
  Tef.OnInfoECF = [c](TKvTEFDInfoECF op, QString& r) {
    switch (op) {
      case ineSubTotal: r = valorTextoJanelaTef(c->Total); break;
      case ineEstadoECF: r = QString(c->Estado); break;
      case ineTotalAPagar: r = QStringLiteral("0"); break;
    }
  };
  Tef.OnComandaECF = [c](TKvTEFDOperacaoECF op, TKvTEFDResp*, int& ret) {
    // Logged before the switch, so the entry shows the state the command found, not the one it
    // leaves. The number is the letter's place in "LVPRN": L gives 0, N gives 4, and a letter
    // outside the list gives -1.
    gravaLogCupomTef(*c, QStringLiteral("TEF-COMANDOS"), NomeOperacaoECFTef(op) + QStringLiteral("\n\r") +
                                                             QStringLiteral("Index estado comando: ") +
                                                             QString::number(QStringLiteral("LVPRN").indexOf(c->Estado)));
    try {
      switch (op) {
        case opeAbreGerencial: registraCupomTef(*c, QStringLiteral("AbreGerencial")); break;
        case opeFechaGerencial:
        case opeFechaVinculado:
          imprimeCupomTef(*c, {QString(), QString(), QString(), QString()});
          // The closed voucher settles the amount, so a later ineSubTotal question is answered
          // with zero until a new Total is set.
          c->Total = Currency();
          c->ComprovanteFechado = true;
          gravaLogCupomTef(*c, QStringLiteral("TEF FIM IMPRESSÃO"), QStringLiteral("Final de impressão TEF"));
          break;
        case opePulaLinhas:
          imprimeCupomTef(*c, {QString(), QString(), QString(), QString(), QString()});
          if (c->Pausa) c->Pausa(200);
          break;
        case opeSubTotalizaCupom: registraCupomTef(*c, QStringLiteral("SubTotalizaCupom")); break;
        case opeFechaCupom: registraCupomTef(*c, QStringLiteral("FechaCupom")); break;
        case opeCancelaCupom:
          registraCupomTef(*c, QStringLiteral("CancelaCupom"));
          c->Estado = QLatin1Char('L');
          imprimeCupomTef(*c, {QStringLiteral(" ")});
          break;
        case opeImprimePagamentos:
          c->Estado = QLatin1Char('L');
          registraCupomTef(*c, QStringLiteral("Imprime Pagamentos"));
          break;
      }
    } catch (const std::exception&) {
    }
    // Also reached after a caught exception: the component gets 1 for the command even when a
    // print or log callback threw.
    ret = 1;
  };
  Tef.OnComandaECFSubtotaliza = [](Currency, int& ret) { ret = 1; };
  Tef.OnComandaECFPagamento = [tef, c](const QString&, Currency, int& ret) {
    // Worked out again at each payment from the responses pending at that moment. With a Total of
    // 50,00 and payments of 20,00 and 30,00 pending, the remainder is 0 cents and the state turns
    // to "L".
    c->Restante = SaldoRestanteCupomTef(*tef, *c);
    registraCupomTef(*c, QStringLiteral("Total Restante = ") + valorTextoJanelaTef(c->Restante));
    if (CentavosTef(c->Restante) == 0) c->Estado = QLatin1Char('L');
    ret = 1;
  };
  Tef.OnComandaECFAbreVinculado = [c](const QString& COO, const QString& IndiceECF, Currency Valor, int& ret) {
    c->Estado = QLatin1Char('L');
    registraCupomTef(*c, QStringLiteral("Abertura de impressão, COO:") + COO + QStringLiteral(" IndiceECF: ") + IndiceECF +
                             QStringLiteral(" Valor: ") + valorTextoJanelaTef(Valor));
    // The sale number and a 42-dash rule go out as one document; the company header, when asked
    // for, follows as a second one.
    imprimeCupomTef(*c, {QStringLiteral("Número venda: ") + c->NumeroVenda, QString(42, QLatin1Char('-'))});
    if (c->CabecalhoVia)
      imprimeCupomTef(*c, {QString(), QStringLiteral("           COMPROVANTE DE TEF"),
                           QStringLiteral("              VIA: CLIENTE"), QString(), c->CabecalhoFantasia,
                           c->CabecalhoEndereco, c->CabecalhoCnpj});
    ret = 1;
  };
  Tef.OnComandaECFImprimeVia = [c](TKvTEFDTipoRelatorio tipo, int via, const QStringList& linhas, int& ret) {
    c->Estado = QLatin1Char('L');
    registraCupomTef(*c, QStringLiteral("ImprimeVia, Tipo: ") +
                             (tipo == trGerencial ? QStringLiteral("trGerencial") : QStringLiteral("trVinculado")) +
                             QStringLiteral(" Via: ") + QString::number(via));
    // The receipt's text reaches both logs before the print is tried, so it can still be read
    // there if the paper fails.
    for (const QString& l : linhas) registraCupomTef(*c, l);
    gravaLogCupomTef(*c, QStringLiteral("TEF IMPRESSÃO VIA"),
                     QStringLiteral("Impressão TEF: ") + QStringLiteral("\r\n") + linhas.join(QStringLiteral("\r\n")));
    // A failed print does not change the answer to the component: it still gets 1, and the
    // operator hears of it through AvisaFalhaImpressao.
    imprimeCupomTef(*c, linhas);
    ret = 1;
  };
  Tef.OnAntesFinalizarRequisicao = [c](TKvTEFDReq& req) {
    if (req.Cabecalho == QLatin1String("CRT")) req.GravaInformacao(777, 777, QStringLiteral("TESTE REDECARD"));
    registraCupomTef(*c, QStringLiteral("Enviando: ") + req.Cabecalho + QStringLiteral(" ID: ") +
                             QString::number(req.IdRequisicao));
  };
}

// The order of the steps decides which setting wins. The receive time is set before the settings
// file is applied, so the file can replace it; the values set after the file replace whatever it
// gave for them.
void ConfiguraTefJanela(TKvTEFD& Tef, int ViaTef, const QString& PastaPrograma) {
  // The till waits on V&SPague in half-second receives, so that the operator's cancel
  // is seen quickly; the settings file may say otherwise.
  if (auto* v = Tef.ClienteComo<TKvTEFDVeSPague>(gpVeSPague)) v->DefineTimeOut(500);
  AplicaConfiguracaoTef(Tef, QDir(PastaPrograma).filePath(QStringLiteral("KelvorTef.ini")));
  Tef.DefineMultiplosCartoes(true);
  Tef.DefineNumVias(1);
  Tef.DefineEsperaSTS(7);
  Tef.CHQEmGerencial = true;
  Tef.ConfirmarAntesDosComprovantes = true;
  // TEF_DIAL is enabled with its own log: initialising every network ("todos")
  // starts it.
  if (TKvTEFDClass* dial = Tef.Cliente(gpTefDial)) {
    dial->ArqLOG = QDir(PastaPrograma).filePath(QStringLiteral("TEF_DIAL.log"));
    dial->Habilitado = true;
  }
  // Comes after the component's own count of one copy. Zero or a negative ViaTef becomes 1, and 2
  // stays 2; the three networks named in the condition are skipped.
  for (const auto& c : Tef.Clientes())
    if (c->Tipo != gpCappta && c->Tipo != gpPayGo && c->Tipo != gpPayGoWeb) c->DefineNumVias(qMax(1, ViaTef));
  // The identification is read here, apart from AplicaConfiguracaoTef. The default names stand in
  // for absent keys, not for blank ones, while the version comes from the program itself.
  QSettings ini(QDir(PastaPrograma).filePath(QStringLiteral("KelvorTef.ini")), QSettings::IniFormat);
  Tef.Identificacao.NomeAplicacao = ini.value(QStringLiteral("Identificacao/NomeAplicacao"), QStringLiteral("Kelvor Caixa"))
                                        .toString()
                                        .trimmed();
  Tef.Identificacao.RazaoSocial = ini.value(QStringLiteral("Identificacao/RazaoSocial")).toString().trimmed();
  Tef.Identificacao.SoftwareHouse =
      ini.value(QStringLiteral("Identificacao/SoftwareHouse"), QStringLiteral("Kelvor")).toString().trimmed();
  Tef.Identificacao.VersaoAplicacao = VersaoPrograma.trimmed();
}

QStringList ListaRedesTef() {
  QStringList l{QStringLiteral("Todos")};
  for (int i = 1; i < QuantidadeTiposTef; ++i) l << NomeTipoTef(TKvTEFDTipo(i));
  return l;
}

// Case and outer blanks do not matter: " clisitef " becomes "gpclisitef", matches "gpCliSiTef" and
// gives 4. An empty text becomes "gp", which matches no name, and "Nenhum" is not found because
// the search starts at 1; both give -1.
int PosicaoRedeTef(const QString& TipoTef) {
  const QString t = TipoTef.trimmed();
  if (t.compare(QLatin1String("todos"), Qt::CaseInsensitive) == 0) return 0;
  const QString nome = QStringLiteral("gp") + t;
  for (int i = 1; i < QuantidadeTiposTef; ++i)
    if (NomeTipoTef(TKvTEFDTipo(i)).compare(nome, Qt::CaseInsensitive) == 0) return i;
  return -1;
}

QList<CartaoTef> CartoesDaVendaTef(TZConnection* Estacao, TZConnection* Rede, const QString& TabelaCabecalho,
                                   const QString& Origem, const QString& PrimeiraForma, const QString& Empresa) {
  QList<CartaoTef> r;
  const QString o = Origem.toUpper();
  if (o != QLatin1String("CAIXA") && o != QLatin1String("DURUDUD")) return r;
  TZQuery q(Estacao);
  q.SQL.SetText(QStringLiteral("select Pagamento1,Pagamento2,Pagamento3,Pagamento4,pagamento5,pagamento6,Pagamento7,"
                               "Pagamento8,Pagamento9,Pagamento10,Pagamento11,Pagamento12,forma2,forma3,forma4,forma5,"
                               "forma6,forma7,forma8,forma9,forma10,forma11,forma12 from ") +
                TabelaCabecalho + QStringLiteral(" limit 0,1"));
  q.Open();
  if (q.IsEmpty()) return r;
  // A card is a form whose card network the sale's company's form names (its
  // own row, else the row of no company).
  auto ehCartao = [Rede, &Empresa](const QString& forma) {
    // One query for each form tested. LinhaDaEmpresaSql brings the :empresa parameter that is
    // bound below, so the two must stay together.
    TZQuery f(Rede);
    f.SQL.SetText(QStringLiteral("select TefRedeCartao from formapag where Descricao=:d") + LinhaDaEmpresaSql());
    f.ParamByName(QStringLiteral("d"))->SetAsString(forma);
    f.ParamByName(QStringLiteral("empresa"))->SetAsString(Empresa);
    f.Open();
    return !f.IsEmpty() && !f.FieldByName(QStringLiteral("TefRedeCartao"))->AsString().trimmed().isEmpty();
  };
  auto valor = [&q](int n) { return Currency(q.FieldByName(QStringLiteral("Pagamento%1").arg(n))->AsFloat()); };
  // A line of no amount (a card form the screen offers by default, left at
  // 0,00) is no card payment: a request of 0,00 would have the network ask the
  // amount at the terminal, or refuse it and hold the sale.
  const auto cobra = [&r, &ehCartao](const QString& forma, Currency v) {
    // The form lookup stands last because it costs a query: blank forms and amounts that round to
    // zero cents, such as 0,004, are dropped without one.
    if (!forma.isEmpty() && CentavosTef(v) > 0 && ehCartao(forma)) r.append({forma, v});
  };
  cobra(PrimeiraForma.trimmed(), valor(1));
  for (int n = 2; n <= 12; ++n) cobra(q.FieldByName(QStringLiteral("forma%1").arg(n))->AsString().trimmed(), valor(n));
  return r;
}

// An unknown company gives back the empty struct with Achou false, which tells it apart from a
// company whose fields are blank.
CabecalhoViaTef LeCabecalhoViaTef(TZConnection* Rede, const QString& Empresa) {
  CabecalhoViaTef c;
  TZQuery q(Rede);
  q.SQL.SetText(QStringLiteral("select fantasia,endereco,numero,cidade,cnpj from empresa where descricao=:e"));
  q.ParamByName(QStringLiteral("e"))->SetAsString(Empresa);
  q.Open();
  if (q.IsEmpty()) return c;
  auto campo = [&q](const char* n) { return q.FieldByName(QLatin1String(n))->AsString(); };
  c.Achou = true;
  // Cut to 39 characters first and trimmed afterwards, so a blank left at the cut does not stay at
  // the end.
  c.Fantasia = RemoveAcentos(TiraEspacos(campo("fantasia").left(39)));
  // Street, number and city make one line: "Rua A", "10" and "Santos" give "Rua A,10 Santos".
  c.Endereco = RemoveAcentos(campo("endereco") + QLatin1Char(',') + campo("numero") + QLatin1Char(' ') + campo("cidade"));
  c.Cnpj = campo("cnpj");
  return c;
}

void RecriaTefTemp(TZConnection* Estacao, const QString& Maquina) {
  // Emptied by a row statement on the table made once: no table is dropped or
  // made on the road of a sale (on a cluster that would stop the other nodes'
  // work). Made here only when a database still lacks it (or its column of the
  // workstation).
  TZConnection* c = Estacao;
  // Without GenericoDb the creation is skipped and the delete below still runs.
  if (!VerificaTabela(c, QStringLiteral("teftemp"), QStringLiteral("maquina")) && GenericoDb)
    GenericoDb->CriaTefTemp(nullptr, c);
  TZQuery q(c);
  // A null maquina counts as an empty one, so rows without a workstation belong to the workstation
  // whose number is blank. The value is trimmed here as it is on insert; otherwise the two would
  // not match.
  q.SQL.SetText(QStringLiteral("delete from teftemp where coalesce(maquina,'')=:m"));
  q.ParamByName(QStringLiteral("m"))->SetAsString(Maquina.trimmed());
  ExecutaSql(q.expandedSQL(), c);
}

// Call it before the payment and give the result to RotulaTefTemp as Depois. If the last row is
// 17, the rows from 18 on are the new ones; 0 lets in any positive recno.
qint64 UltimoRecnoTefTemp(TZConnection* Estacao, const QString& Maquina) {
  TZQuery q(Estacao);
  q.SQL.SetText(QStringLiteral("select coalesce(max(recno),0) from teftemp where coalesce(maquina,'')=:m"));
  q.ParamByName(QStringLiteral("m"))->SetAsString(Maquina.trimmed());
  return PegaValorSql(q.expandedSQL(), Estacao).toLongLong();
}

QString ValorConfirmacaoTef(Currency Valor) { return FormatFloat(QStringLiteral("###,###,##0.00"), double(Valor)); }

void RegistraConfirmacoesTef(TZConnection* Estacao, const AutorLog& Autor, const TKvTEFDRespostas& Respostas,
                             const QString& Maquina) {
  for (const auto& r : Respostas) {
    // The log entry is written before the insert, so the NSU is on record even when the row is
    // refused. A response without field 11 logs a single blank there.
    GravaLog(Autor, QStringLiteral("TEF CONFIRMAÇÃO"),
             QStringLiteral("Confirmação de transação:\r\nConfirmado: ") + r->Cabecalho + QStringLiteral(" ID: ") +
                 QString::number(r->IdRequisicao) + QStringLiteral("\r\n Rede: ") + r->Rede +
                 QStringLiteral("\r\n NSU: ") + r->NSU + QStringLiteral("\r\n Valor: ") +
                 ValorConfirmacaoTef(r->Valor) + QStringLiteral("\r\n Campo 11: ") + r->LeInformacao(11, 0));
    TZConnection* c = Estacao;
    TZQuery q(c);
    q.SQL.SetText(QStringLiteral("insert into teftemp (valor,formapagamento,rede,datahora,numerodocumento,maquina) "
                                 "values (:valor,:forma,:rede,:datahora,:nsu,:maquina)"));
    q.ParamByName(QStringLiteral("maquina"))->SetAsString(Maquina.trimmed());
    q.ParamByName(QStringLiteral("valor"))->SetValue(double(r->Valor));
    // The network name fills formapagamento until RotulaTefTemp writes the real form; a row it
    // does not reach keeps this name.
    q.ParamByName(QStringLiteral("forma"))->SetAsString(r->Rede.trimmed().left(30));
    q.ParamByName(QStringLiteral("rede"))->SetAsString(r->Rede.trimmed().left(30));
    q.ParamByName(QStringLiteral("datahora"))->SetAsDateTime(AgoraServidor().DataHora);
    q.ParamByName(QStringLiteral("nsu"))->SetAsString(r->NSU.trimmed().left(30));
    // The exception ends the loop, so the responses after the failed one are neither logged nor
    // inserted by this call.
    if (!ExecutaSql(q.expandedSQL(), c))
      throw EKvTEFErro(QStringLiteral("Não foi possível registrar a transação TEF NSU ") + r->NSU);
  }
}

QStringList RotulaTefTemp(TZConnection* Estacao, const QString& Maquina, qint64 Depois,
                          const QList<CartaoTef>& Cartoes) {
  TZConnection* c = Estacao;
  TZQuery q(c);
  q.SQL.SetText(QStringLiteral(
      "select recno,numerodocumento from teftemp where recno>:depois and coalesce(maquina,'')=:m order by recno"));
  q.ParamByName(QStringLiteral("depois"))->SetValue(Depois);
  q.ParamByName(QStringLiteral("m"))->SetAsString(Maquina.trimmed());
  q.Open();
  // The rows are copied out first, so the updates do not run while the result is still being
  // walked.
  QList<QPair<qint64, QString>> linhas;
  for (q.First(); !q.Eof(); q.Next())
    linhas << qMakePair(q.FieldByName(QStringLiteral("recno"))->AsLargeInt(),
                        q.FieldByName(QStringLiteral("numerodocumento"))->AsString().trimmed());
  QStringList falhas;
  // Row and card are matched by position alone. With rows 18 and 19 and two cards, 18 takes the
  // first form and 19 the second; rows beyond the last card keep the network name, and cards
  // beyond the last row are ignored.
  for (int i = 0; i < linhas.size() && i < Cartoes.size(); ++i) {
    TZQuery u(c);
    u.SQL.SetText(QStringLiteral("update teftemp set formapagamento=:forma where recno=:recno"));
    u.ParamByName(QStringLiteral("forma"))->SetAsString(Cartoes[i].Forma.left(30));
    u.ParamByName(QStringLiteral("recno"))->SetValue(linhas[i].first);
    // The failure is told by the caller in plain words, not as the statement's error.
    if (!ExecutaSql(u.expandedSQL(), c, false)) falhas << linhas[i].second;
  }
  return falhas;
}

QString TextoNsuNaoRegistradoTef(const QString& Apelido, const QStringList& Nsus) {
  return Apelido + QStringLiteral(", as transações com cartão foram aprovadas, mas o NSU [") +
         Nsus.join(QStringLiteral(", ")) +
         QStringLiteral("] não foi registrado nos pagamentos desta venda: anote-o e informe-o nos lançamentos da "
                        "venda no contas a receber !!!");
}
