// The till's prints through report templates: the cash-in voucher, the debt
// acknowledgement, the thermal receipt of the template receipt type, the till's
// alternative receipt, the delivery orders and the fast-food ticket. Each opens
// the queries of the template pool with its datasets and runs its template.
#include "app/core/FrmVariaveis.h"
#include "app/core/FrmVariaveis_Configuracao.h"
#include "app/core/FrmVariaveis_Recibos.h"
#include "common/UntFuncoesGenericas_Codigos.h"
#include "common/UntFuncoesGenericas_Direitos.h"
#include "common/UntFuncoesGenericas_Impressao.h"
#include "common/UntFuncoesImpressao.h"
#include "common/core/LinhaDaEmpresa.h"
#include "common/core/UntFuncoesGenericas_Data.h"
#include "common/core/UntFuncoesGenericas_Mensagem.h"
#include "common/core/UntFuncoesGenericas_Texto.h"
#include "db/FechamentoCaixaMarcas.h"
#include "db/TabelaTrabalho.h"
#include "db/UntFuncoesSql.h"
#include "platform/KvSysUtils.h"
#include "pos/CxCaixaImp.h"
#include "pos/CxCaixaImpComum.h"
#include "pos/CxCaixaImpModelos.h"
#include "pos/CxSessaoCaixa.h"
#include "reports/DbFastReport.h"
#include "reports/UntFuncoesGenericas_Relatorios.h"
#include "common/core/EntradasDoDocumento.h"
#include "db/UntFuncoesSql_Lancamento.h"

using namespace recibo;

namespace {

// Shared by every print here that ends in semDados, so the user reads the same words whichever
// template had no header.
const QString SemRegistro = QStringLiteral("Não foi encontrado registro para os dados informados!!!)");

// Opens a query of the template pool.
TZQuery* abre(int n, TZConnection* conexao, const QString& sql) {
  // The number picks one query of the pool. Opening the same number again puts a new result in its
  // place, and this is how a fallback query replaces a first one that brought no logo. The pool
  // keeps the query, so callers must not delete it.
  TZQuery* q = DbFrp->Zq(n);
  AbreConsulta(q, conexao, sql);
  q->First();
  return q;
}

// Same as above, for SQL with named parameters: the values go beside the text as name and value
// pairs, so they are not quoted into it.
TZQuery* abre(int n, TZConnection* conexao, const QString& sql, const ParametrosSql& parametros) {
  TZQuery* q = DbFrp->Zq(n);
  AbreConsultaParametros(q, conexao, sql, parametros);
  q->First();
  return q;
}

// "select (<value>) name, ..." of quoted values.
QString constantes(std::initializer_list<std::pair<QString, const char*>> valores) {
  // Builds a select without a from clause, so the dataset has one record whose fields carry the
  // names given here. For example {"10,00", "valor"} and {"PIX", "forma"} become select ('10,00')
  // valor, ('PIX') forma. Every value reaches the template as text, so amounts must be formatted
  // before they come here.
  QStringList l;
  for (const auto& [valorModelo, nome] : valores)
    l << QLatin1Char('(') + EntreAspas(valorModelo) + QStringLiteral(") ") + QLatin1String(nome);
  return QStringLiteral("select ") + l.join(QStringLiteral(", "));
}

// The company's logo and name; the general settings' when the company has no logo.
void abreLogo(TZConnection* rede, int n, const QString& empresa) {
  // The first query stays in slot n when the company has a logo. Otherwise the second one takes
  // the same slot, so the template reads its logo from one number in both cases.
  TZQuery* q =
      abre(n, rede,
           QStringLiteral("select logomarca,empresanomecompleto from empresa where descricao=") + EntreAspas(empresa));
  if (Txt(*q, QStringLiteral("logomarca")).isEmpty())
    abre(n, rede, QStringLiteral("select logomarca,empresa from configgeral"));
}

// Reads the entries 0, 1 and 2 without a test of the size, so the list must hold at least three
// lines. The names GrPromo01 to GrPromo03 are the fields the template gets.
QString rodapeFiscalModelo(const QStringList& fiscal) {
  return constantes({{fiscal[0], "GrPromo01"}, {fiscal[1], "GrPromo02"}, {fiscal[2], "GrPromo03"}});
}

// The template's print failed when its header query found nothing: the pool is
// freed and the user told.
bool semDados() {
  // Frees the pool before the message appears, so no query taken from abre may be read after this
  // call. The fixed false lets a caller end with return semDados().
  AtivaModuloFastReport(QStringLiteral("0"));
  MostraMensagem(SemRegistro, QStringLiteral("Atenção"), QStringLiteral("ERRO"), 0, clRed, 0, 0);
  return false;
}

// Runs a till's template with the session's operator and currency.
bool roda(const SessaoCaixa& sessao, const QString& modelo, const QString& t1, const QString& t2, const QString& t3,
          int vias, const QString& modo, QWidget* foco = nullptr, const QString& t4 = QString()) {
  // The templates are registered before the run, and the pool is released after it whatever the
  // result. Pointers from abre are therefore finished once this returns: a value needed later,
  // such as the customer in BalcaoFastReportImp, must be copied to a string beforehand. The result
  // is kept in ok so that the release does not lose it.
  RegistraModelosCaixa();
  const bool ok = ExecutaRelatorioFast(sessao.Apelido(), modelo, t1, t2, t3, vias, QString(), modo, foco, t4,
                                       ValoresModeloCaixa(sessao));
  AtivaModuloFastReport(QStringLiteral("0"));
  return ok;
}

// The money of the template datasets: two decimals.
QString valorModelo(double v) { return Din(v); }

}  // namespace

// Chooses the printer by the active system, fills slot 1 with the voucher's values and slot 2 with
// the logo, then prints one copy. A system named in neither branch leaves the printer selection as
// it was.
void ImprimeComprovanteEntrada(const SessaoCaixa& Sessao, const QString& Valor, const QString& Forma,
                               const QString& Finalidade) {
  const QString& sistema = Sessao.SistemaAtivo;
  const QString& padraoLocal = Sessao.Config.ImpressoraPadraoLocal;
  const QString& notaConsumidor = Sessao.Config.ImpressoraNotaConsumidor;
  if (sistema == QLatin1String("Durudud") || sistema == QLatin1String("Brisvel")) {
    // These two systems go to the local default printer, with the place and the printer kind
    // passed along, and do not look at the consumer note printer.
    SelecionaImpressora(padraoLocal, QStringLiteral("Salão"), QStringLiteral("matricial"));
  } else if (!sistema.isEmpty() && QStringLiteral("Oficina,Frente de Caixa,Temeri,Virir").contains(sistema)) {
    // The list is one string searched with contains, and an empty text is contained in any string,
    // so the branch must rule out the empty system name first. The consumer note printer wins when
    // its name is not blank; the local default is the fallback.
    AtivaImpressora(!notaConsumidor.trimmed().isEmpty() ? notaConsumidor : padraoLocal, -1);
  }
  AtivaModuloFastReport(QStringLiteral("1"));
  const TZQuery* q = abre(1, Sessao.Rede, constantes({{Valor, "valor"}, {Forma, "forma"}, {Finalidade, "finalidade"}}));
  abreLogo(Sessao.Rede, 2, Sessao.Empresa);
  if (q->IsEmpty()) {
    semDados();
    return;
  }
  roda(Sessao, QStringLiteral("termicadinheirocaixa04082017.fr3"), Sessao.Empresa, QStringLiteral("Comprovante de Entrada"),
       QString(), 1, QStringLiteral("P"));
}

// Form for callers without a session at hand. It takes the program's session into a local variable
// and changes the company there, so the other form prints for the given company.
void ImprimeComprovanteEntrada(const QString& Empresa, const QString& Valor, const QString& Forma,
                               const QString& Finalidade) {
  SessaoCaixa sessao = SessaoCaixaDoPrograma();
  sessao.Empresa = Empresa;
  ImprimeComprovanteEntrada(sessao, Valor, Forma, Finalidade);
}

// Prints one copy of the acknowledgement from constants only: the customer's code and activity are
// looked up, the rest comes from the arguments as text. The last two parameters are ignored.
// BalcaoFastReportImp calls it with empty due date, value and limit, so these fields can be blank.
bool TCaixaImpressao::FastReconhecimentoDivida(const QString& Documento, const QString& Cliente_,
                                               const QString& Vencimento, const QString& Valor, const QString& Limite,
                                               const QString&, const QString&) {
  fecha_ = false;
  const Registro c = ClienteDoDocumento(sessao_, Cliente_, sessao_.Empresa, QStringLiteral("recno,codigo,atividade"));
  AtivaModuloFastReport(QStringLiteral("1"));
  // This header is opened on the local connection, while the receipts below open theirs on the
  // network one. The field names must match those the template reads.
  const TZQuery* q = abre(1, sessao_.Local,
                          constantes({{c[QStringLiteral("codigo")], "CodCli"},
                                      {c[QStringLiteral("atividade")], "AtividadeCli"},
                                      {Cliente_, "cliente"},
                                      {Documento, "Numero"},
                                      {Vencimento, "Vencimento"},
                                      {Limite, "Limite"},
                                      {Valor, "Valor"}}));
  if (q->IsEmpty()) return semDados();
  return roda(sessao_, QStringLiteral("reconhecimentofast.fr3"), sessao_.Config.LinhaEmpresa1, QString(), QString(), 1,
              QStringLiteral("P"));
}

// Fills slots 1 to 7 in turn with header, company, customer, items, payment text, fiscal footer
// and currency, and then runs the template once for all copies. While filling the payment text it
// also notes whether a form of payment calls for a debt acknowledgement, which is printed after
// the receipt.
bool TCaixaImpressao::BalcaoFastReportImp(const QString& Titulo, const QString& TabCab, const QString& TabDet,
                                          const QString& Empresa, const QString& Numero, const QString& TabReceber,
                                          const QString& Observacao, double Troco_, int Vias_) {
  falha_.clear();
  fecha_ = false;
  const QString titulo = TituloDeOrigem(sessao_, Titulo);
  AtivaModuloFastReport(QStringLiteral("1"));
  // The header and the item query share this condition, so both tables must have the columns
  // empresa and numero.
  const QString chave =
      QStringLiteral(" where empresa=") + EntreAspas(Empresa) + QStringLiteral(" and numero=") + EntreAspas(Numero);
  // The second and third company lines travel in the header row as EndEmp1 and EndEmp2. The
  // discount column comes from a helper, as its SQL depends on the header table.
  const TZQuery* cab =
      abre(1, sessao_.Rede,
           QStringLiteral("select empresa, numero, cliente, vendedor, ") + DescontoDoCabecalhoSql(TabCab) +
               QStringLiteral(", total, (") +
               EntreAspas(sessao_.Config.LinhaEmpresa2) + QStringLiteral(")EndEmp1, (") +
               EntreAspas(sessao_.Config.LinhaEmpresa3) + QStringLiteral(")EndEmp2 from ") + TabCab.toLower() + chave);
  // Copied into a string at once, because it is still needed for the acknowledgement after roda
  // has released the pool.
  const QString cliente = Txt(*cab, QStringLiteral("cliente"));
  // The company's own row is tried first. Without a logo the general settings take slot 2, with
  // their columns renamed to empresanomecompleto, vendadados and vendamensagem, so the template
  // finds the same fields either way.
  if (Txt(*abre(2, sessao_.Rede,
                QStringLiteral("select logomarca, empresanomecompleto, vendadados, vendamensagem from empresa where "
                               "descricao=") +
                    EntreAspas(Empresa)),
          QStringLiteral("logomarca"))
          .isEmpty())
    abre(2, sessao_.Rede,
         QStringLiteral("select logomarca, (empresa) empresanomecompleto, (enderecoempresa2) vendadados, "
                        "(enderecoempresa1) vendamensagem, empresa from configgeral"));
  abre(3, sessao_.Rede, SqlClienteDoDocumento(), ParteDoDocumento(cliente, Empresa));
  abre(4, sessao_.Rede,
       QStringLiteral(
           "select qtde, codigo, descricao, detalhada, unidade, vldesconto, precovenda, total, numero, tipo from ") +
           TabDet.toLower() + chave + QStringLiteral(" and ") + CondicaoLinhaNaoRetirada(TabDet));
  // The payments of the document, or the observation of a quotation or counter note.
  bool reconhece = false;
  // The caller's observation is printed only when TabReceber is "nao". With any other value the
  // payment lines built below replace it.
  QString obs = Observacao;
  if (TabReceber != QLatin1String("nao")) {
    // The lines are gathered in the member texto_, not in a local list, so they stay there after
    // the print. It must be cleared first, or lines of an earlier print would appear on this
    // receipt.
    QStringList& m = texto_;
    m.clear();
    if (Troco_ > 0) m << QStringLiteral("   Troco: ") + Din(Troco_);
    // The entries must match document, customer and company together; those marked DISTRIBUIDO are
    // left out.
    AbreConsultaParametros(&RecPag, sessao_.Rede,
                           QStringLiteral("select * from recpag where ") + CondicaoEntradasDoDocumento(QStringLiteral("documento"), QStringLiteral("d")) +
                               QStringLiteral(" and cliente=:c and empresa=:e and tipolancamento<>'DISTRIBUIDO'"),
                           {{QStringLiteral("d"), Numero}, {QStringLiteral("c"), cliente}, {QStringLiteral("e"), Empresa}});
    RecPag.First();
    // Three cases follow. No entries and a TabReceber other than "recpag": the payments are taken
    // from the counter record. No entries with "recpag": one line says there are none. Otherwise
    // each entry is read in turn.
    if (RecPag.IsEmpty() && TabReceber != QLatin1String("recpag")) {
      const Registro cf = Balcao(sessao_);
      // The change is added back to the cash, so the line shows what the customer handed over.
      // With Pagamento1 at 45,00 and Troco_ at 5,00 it prints 50,00, under the change line of
      // 5,00.
      if (Presente(cf.Num(QStringLiteral("Pagamento1"))))
        m << QStringLiteral("   Em Dinheiro  ") + sessao_.Config.SimboloMoeda + QLatin1Char(':') +
                 Din(cf.Num(QStringLiteral("Pagamento1")) + Troco_);
      // Payments 2 to 4 are printed as stored, with no change added. An absent amount skips its
      // form altogether, including the test for the acknowledgement.
      for (int n = 2; n <= 4; ++n) {
        const double v = cf.Num(QStringLiteral("Pagamento%1").arg(n));
        const QString forma = cf[QStringLiteral("forma%1").arg(n)];
        if (!Presente(v)) continue;
        m << QStringLiteral("   Em ") + Plano(forma) + QLatin1Char(' ') + sessao_.Config.SimboloMoeda +
                 QStringLiteral(": ") + Din(v);
        // The flag is only ever set, never cleared, so one form that asks for the acknowledgement
        // is enough whatever follows it.
        if (PedeReconhecimento(forma, sessao_.Config.FormaPagamentoComprovante)) reconhece = true;
      }
    } else if (RecPag.IsEmpty()) {
      m << QStringLiteral("   Sem fiananceiro associado");
    } else {
      for (; !RecPag.Eof(); RecPag.Next()) {
        const QString forma = Txt(RecPag, QStringLiteral("formapagamento"));
        const double original = Num(RecPag, QStringLiteral("valororiginal"));
        // valorreal only decides which kind of line is written; the amount printed is
        // valororiginal in both branches.
        if (Num(RecPag, QStringLiteral("valorreal")) > 0) {
          const bool dinheiro = MaiusculoSemAspas(forma) == QLatin1String("DINHEIRO");
          // Cash does not ask for an acknowledgement here, even if the setting would match it. It
          // is also the one form whose amount gets the change added.
          if (!dinheiro && PedeReconhecimento(forma, sessao_.Config.FormaPagamentoComprovante)) reconhece = true;
          m << QStringLiteral("   Em ") + Plano(forma) + QLatin1Char(' ') + sessao_.Config.SimboloMoeda +
                   QLatin1Char(':') + Din(dinheiro ? original + Troco_ : original);
        } else if (PedeReconhecimento(forma, sessao_.Config.FormaPagamentoComprovante)) {
          // An entry with no positive valorreal is printed with its due date, and only when its
          // form asks for the acknowledgement. Other such entries leave no line on the receipt.
          reconhece = true;
          m << QStringLiteral(" Venc:") + Data(RecPag, QStringLiteral("datavencimento")) + QStringLiteral("  Em ") +
                   forma + QLatin1Char(' ') + sessao_.Config.SimboloMoeda + QLatin1Char(':') + Din(original);
        }
      }
    }
    // All the lines go to the template as one text with line breaks inside, in the single field
    // Obs of slot 5.
    obs = m.join(QLatin1Char('\n'));
  }
  abre(5, sessao_.Rede, QStringLiteral("select(") + EntreAspas(obs) + QStringLiteral(") Obs"));
  abre(6, sessao_.Rede, rodapeFiscalModelo(fiscal_));
  abre(7, sessao_.Rede, QStringLiteral("select substring(nomeprecovenda,1,2) moeda from configgeral"));
  const QString& notaConsumidor = sessao_.Config.ImpressoraNotaConsumidor;
  // The consumer note printer is selected only if it is found; otherwise the selection in force
  // stays.
  if (ExisteImpressora(notaConsumidor, QStringLiteral("N"), QStringLiteral("Impressora")))
    AtivaImpressora(notaConsumidor, -1);
  // Slot 1 has not been opened again since the header was read, so cab still tells whether the
  // document was found. The test must come before roda, which releases the pool.
  if (cab->IsEmpty()) return semDados();
  const bool ok = roda(sessao_, QStringLiteral("termica48caixa29112017.fr3"), sessao_.Config.LinhaEmpresa1, titulo, QString(),
                       Vias_, QStringLiteral("P"));
  // Must follow the receipt: the acknowledgement opens slot 1 for itself, which would overwrite
  // the receipt's header. Its own result is not returned; the caller learns only about the
  // receipt.
  if (reconhece) FastReconhecimentoDivida(Numero, cliente, QString(), QString(), QString(), notaConsumidor);
  return ok;
}

// Prints one copy of a template chosen by the caller, with whole rows of the document's tables in
// slots 1 to 8. As the header, customer, seller and company come with all their columns or through
// shared SQL, renaming a database column can affect templates that use it.
bool TCaixaImpressao::ImpressaoExtraCaixa(const QString& Modelo, const QString& TabCab, const QString& TabDet,
                                          const QString& Empresa, const QString& Numero, QWidget* Componente) {
  fecha_ = false;
  const QString cab = TabCab.toLower(), det = TabDet.toLower();
  AtivaModuloFastReport(QStringLiteral("1"));
  const TZQuery* q = abre(1, sessao_.Rede,
                          QStringLiteral("select * from ") + cab + QStringLiteral(" where Empresa=") +
                              EntreAspas(Empresa) + QStringLiteral(" and numero=") + EntreAspas(Numero));
  // Both keys come from the header row and feed the later queries: the customer for slots 3 and 4,
  // the seller for slot 6. The header must therefore be opened first.
  const QString cliente = Txt(*q, QStringLiteral("cliente")), vendedor = Txt(*q, QStringLiteral("vendedor"));
  // The inner join brings the product's columns beside the item's. An item without a product row
  // of the same company and code gives no line, and items of type R are left out.
  abre(2, sessao_.Rede,
       QStringLiteral("select * from ") + det + QStringLiteral(" inner join estoque on estoque.empresa=") + det +
           QStringLiteral(".empresa and estoque.codigo=") + det + QStringLiteral(".codigo  where ") + det +
           QStringLiteral(".Empresa=") + EntreAspas(Empresa) + QStringLiteral(" and numero=") + EntreAspas(Numero) +
           QStringLiteral(" and tipo<>") + EntreAspas(QStringLiteral("R")));
  abre(3, sessao_.Rede, SqlClienteDoDocumento(), ParteDoDocumento(cliente, Empresa));
  // Ordered by due date, so that instalments reach the template from the earliest to the latest.
  abre(4, sessao_.Rede,
       QStringLiteral("select * from recpag where Empresa=:e and ") +
           CondicaoEntradasDoDocumento(QStringLiteral("documento"), QStringLiteral("d")) +
           QStringLiteral(" and cliente=:c order by datavencimento"),
       {{QStringLiteral("e"), Empresa}, {QStringLiteral("d"), Numero}, {QStringLiteral("c"), cliente}});
  abre(5, sessao_.Rede, QStringLiteral("select *from empresa where descricao=") + EntreAspas(Empresa));
  abre(6, sessao_.Rede, SqlVendedorDoDocumento(), ParteDoDocumento(vendedor, Empresa));
  abreLogo(sessao_.Rede, 7, Empresa);
  abre(8, sessao_.Rede, QStringLiteral("select codigo,descricao,recno,id_est,peso from estoque limit 0,1"));
  AtivaImpressora(sessao_.Config.ImpressoraPadraoLocal, -1);
  return roda(sessao_, Modelo, sessao_.Config.LinhaEmpresa1, sessao_.Config.LinhaEmpresa3, QString(), 1, QStringLiteral("P"),
              Componente, sessao_.Config.LinhaEmpresa2);
}

// ---------------------------------------------------------------------------
// Delivery and fast-food orders
// ---------------------------------------------------------------------------

namespace {

// The fraction a pizza's quantity stands for, when the shop sells pizzas in
// fractions; the quantity's own text otherwise. Later matches win.
QString fracaoPizza(double q, bool fracao) {
  // Whole pizzas and larger quantities, such as 1 or 1,5, keep their number even when the shop
  // sells fractions. Zero and negative quantities pass this line but match no range, so they end
  // as numbers too.
  if (!fracao || q >= 1) return Qtd(q);
  // Both ends are included, widened by a tiny margin because decimals such as 0.38 have no exact
  // binary form. Ranges take in a rounded or cut fraction: 0.33 and 0.34 both give 1/3, while
  // 0.6667 fits none and stays a number.
  auto entre = [q](double a, double b) { return q >= a - 1e-9 && q <= b + 1e-9; };
  QString t;
  if (entre(0.375, 0.375) || entre(0.38, 0.38)) t = QStringLiteral("3/8");
  if (entre(0.5, 0.5)) t = QStringLiteral("1/2");
  if (entre(0.33, 0.35)) t = QStringLiteral("1/3");
  if (entre(0.25, 0.25)) t = QStringLiteral("1/4");
  if (entre(0.2, 0.2)) t = QStringLiteral("1/5");
  if (entre(0.16, 0.18)) t = QStringLiteral("1/6");
  if (entre(0.14, 0.15)) t = QStringLiteral("1/7");
  if (entre(0.125, 0.125)) t = QStringLiteral("1/8");
  if (entre(0.11, 0.12)) t = QStringLiteral("1/9");
  if (entre(0.1, 0.1)) t = QStringLiteral("1/10");
  if (entre(0.08, 0.09)) t = QStringLiteral("1/12");
  // 0.09 also lies in the 1/12 range of the line before, so this test has to come last: 0.09 ends
  // as 1/11 and 0.08 as 1/12. Swapping the two lines would lose 1/11.
  if (entre(0.09, 0.09)) t = QStringLiteral("1/11");
  return t.isEmpty() ? Qtd(q) : t;
}

// The three work tables of a delivery order, dropped before and after the print.
struct TabelasDelivery {
  // The connection is borrowed. The struct has no destructor, so whoever creates the tables must
  // call apaga on each way out after that.
  TZConnection* rede;
  QString usuario;  // the session's user id, in the tables' names
  // The names are drawn when the struct is built, from rede and usuario. Members are initialised
  // in the order they are declared, so those two must stay above this line. No table exists yet at
  // this point.
  QString cliente = NomeTabelaTemporaria(rede, usuario), itens = NomeTabelaTemporaria(rede, usuario),
          terceira = NomeTabelaTemporaria(rede, usuario);
  // With "if exists" it can run before the tables are created as well as after the print.
  void apaga() const {
    for (const QString& t : {cliente, itens, terceira}) ExecutaSql(QStringLiteral("drop table if exists ") + t, rede);
  }
};

// The items of a delivery order: the fraction of each pizza, the description
// in front of a detail text that holds "{", and the subgroup of a master item.
void preparaItens(TZConnection* rede, const QString& tabela, bool termica) {
  // Read once for the whole order, so all items follow the same setting.
  const bool fracao = ConfigRedeAtiva(QStringLiteral("fracaopizza"), QString(), rede);
  TZQuery q(rede);
  AbreConsulta(&q, rede, QStringLiteral("select * from ") + tabela + QStringLiteral(" order by recno"));
  for (q.First(); !q.Eof(); q.Next()) {
    // The texts are taken from the row before any update below. Later tests and joins thus use the
    // description and detail as they were created, even if a master item has just changed one of
    // them in the table.
    const QString recno = Txt(q, QStringLiteral("recno"));
    const QString descricao = Txt(q, QStringLiteral("descricao")), detalhada = Txt(q, QStringLiteral("detalhada"));
    if (Txt(q, QStringLiteral("lote")) == QLatin1String("Master")) {
      // The subgroup of the product row of the item's own company.
      QString s = Registro(rede, QStringLiteral("select subgrupo from estoque where codigo=") +
                                     EntreAspas(Txt(q, QStringLiteral("codigo"))) + QStringLiteral(" and empresa=") +
                                     EntreAspas(Txt(q, QStringLiteral("empresa"))) +
                                     QStringLiteral(" limit 0,1"))[QStringLiteral("subgrupo")];
      // A master item without a subgroup falls back to the first 17 characters of its own
      // description.
      if (s.isEmpty()) s = descricao.left(17);
      // The two prints differ in the column: the thermal one gets the subgroup in detalhada, the
      // simple one in Descricao. DeliverySimples groups its items by descricao, so there master
      // items of one subgroup come together under a single line.
      ExecutaSql(termica ? QStringLiteral("UPDATE ") + tabela + QStringLiteral(" SET detalhada=concat(") +
                               EntreAspas(s) + QStringLiteral(") where recno=") + recno
                         : QStringLiteral("UPDATE ") + tabela + QStringLiteral(" SET Descricao=") + EntreAspas(s) +
                               QStringLiteral(" where recno=") + recno,
                 rede);
    }
    // Written for every item, master or not. Only the text column changes; qtde keeps its number.
    // If fractions are switched off, the text is the plain quantity.
    ExecutaSql(QStringLiteral("UPDATE ") + tabela + QStringLiteral(" SET qtdepizza=") +
                   EntreAspas(fracaoPizza(Num(q, QStringLiteral("qtde")), fracao)) +
                   QStringLiteral(" where recno=") + recno,
               rede);
    // The test looks at the detail read before the updates, but concat works on the column as it
    // stands now. For a thermal master item that means the description goes in front of the
    // subgroup just written.
    if (detalhada.contains(QLatin1Char('{')))
      ExecutaSql(QStringLiteral("UPDATE ") + tabela + QStringLiteral(" SET detalhada=concat(") + EntreAspas(descricao) +
                     QStringLiteral(",detalhada) where recno=") + recno,
                 rede);
  }
  q.Close();
}

// Creates the three tables for one sale and finishes the items. termica must agree with the
// template used afterwards, since it decides the columns of the customer and third tables and
// where master items get their subgroup.
void criaTabelasDelivery(const TabelasDelivery& t, const QString& empresa, const QString& numero,
                         const QString& cliente, bool termica) {
  // Removes tables that already have these names, as they would stand in the way of the new ones.
  t.apaga();
  const auto cria = [&t](const QString& nome, const QString& consulta) {
    CriaTabelaTrabalho(nome, consulta, [&t](const QString& s) { return ExecutaSql(s, t.rede); });
  };
  cria(t.cliente,
       (termica ? QStringLiteral("select endereco, bairro, numero, EnderecoCob, historico, referencia, "
                                 "fantasia, codigo, foneresidencial, FoneComercial, Fonecobranca from cliente "
                                 "where Fantasia=")
                : QStringLiteral("select endereco, bairro, numero, enderecocob, historico, referencia, "
                                 "fantasia, codigo, foneresidencial, fonecomercial, fonecobranca, celular from "
                                 "cliente where Fantasia=")) +
           // The customer of the sale's company, else the first entered of the
           // name (another shop's customer of that name lives elsewhere).
           EntreAspas(cliente) + EmpresaPrimeiroSql(QStringLiteral("empresa"), EntreAspas(empresa)));
  // The quantity's text takes a column of its own width: the nature of operation
  // it starts from holds five characters, fewer than "0,6667" or "12,125".
  cria(t.itens, QStringLiteral("select recno, empresa, qtde, cast(natureza as char(30)) qtdepizza, numero, precovenda, "
                               "total, descricao,"
                               " codigo, detalhada, lote, tipo from vendadet where empresa=") +
                    EntreAspas(empresa) + QStringLiteral(" and numero=") + EntreAspas(numero) +
                    QStringLiteral(" and tipo<>") + EntreAspas(QStringLiteral("R")) +
                    QStringLiteral(" order by recno"));
  // One name serves two shapes: amounts with their forms of payment for the thermal print, the
  // sale's customer and total for the simple one.
  cria(t.terceira,
       // The money the sale's payment took, by form: the change handed back
       // ("( - ) Troco", printed on its own line) and the change voucher given
       // (a debt of the shop the customer takes away) are no payment.
       (termica ? QString(QStringLiteral("select valor,formapagamento from caixa where empresa=") + EntreAspas(empresa) +
                      QStringLiteral(" and ") + CondicaoEntradasDoDocumentoLiteral(QStringLiteral("Documento"), numero) +
                      QStringLiteral(" and coalesce(formapagamento,'') not like '(%'") + ForaDosValesTrocaDados())
                : QStringLiteral("select cliente, total from venda  where empresa=") + EntreAspas(empresa) +
                      QStringLiteral(" and numero=") + EntreAspas(numero)));
  // Has to come after the items table is created, as it reads and updates that table in place.
  preparaItens(t.rede, t.itens, termica);
}

}  // namespace

// Builds the work tables, opens slots 1 to 12, runs the template and drops the tables. The first
// three slots read the tables; most others are single rows made of the arguments and settings. The
// third parameter is not used.
bool TCaixaImpressao::DeliveryTermica(const QString& Empresa, const QString& Numero, const QString&,
                                      const QString& Modo_, const QString& Impressora, const QString& Cliente_,
                                      const QString& Motoboy, Currency Valor1, Currency Valor2,
                                      Currency Troco_, const QString& Forma1, const QString& Forma2, int Vias_,
                                      int TempoEntrega) {
  fecha_ = false;
  if (ExisteImpressora(Impressora, QStringLiteral("N"), QStringLiteral("Impressora"))) AtivaImpressora(Impressora, -1);
  const TabelasDelivery t{sessao_.Rede, sessao_.Login.IdVendedor};
  criaTabelasDelivery(t, Empresa, Numero, Cliente_, true);
  AtivaModuloFastReport(QStringLiteral("1"));
  abre(1, sessao_.Rede, QStringLiteral("select * from ") + t.cliente);
  abre(2, sessao_.Rede, QStringLiteral("select * from ") + t.itens + QStringLiteral(" order by recno"));
  abre(3, sessao_.Rede, QStringLiteral("select * from ") + t.terceira);
  abre(4, sessao_.Rede,
       constantes({{valorModelo(double(Valor1)), "ValorPagoDelivery1"}, {Forma1, "FormaDelivery1"}}));
  abre(5, sessao_.Rede,
       constantes({{valorModelo(double(Valor2)), "ValorPagoDelivery2"}, {Forma2, "FormaDelivery2"}}));
  abre(6, sessao_.Rede, constantes({{valorModelo(double(Troco_)), "Troco"}}));
  // No text at all for a shop set not to sell pizza; otherwise the setting chooses between the
  // highest price and the average price. The first setting is tested first, so it overrides the
  // second.
  const QString pizza = ConfigRedeAtiva(QStringLiteral("naovendepizza"), QString(), sessao_.Rede) ? QString()
                        : ConfigRedeAtiva(QStringLiteral("MaiorValorPizza"), QString(), sessao_.Rede)
                            ? QStringLiteral(
                                  "Pizza vários sabores Prevalece o "
                                  "Valor da Maior")
                            : QStringLiteral("Pizza vários sabores valor média");
  abre(7, sessao_.Rede, constantes({{pizza, "MaiorValorPizza"}}));
  abre(8, sessao_.Rede, rodapeFiscalModelo(fiscal_));
  // The customer's code and name are filled only when the first form of payment is the signature
  // form. The test for an empty setting keeps an unset form from matching an empty Forma1. In the
  // other case blank fields of the same names are opened, so the template still finds them.
  if (!sessao_.Config.FormaPagamentoAssinatura.isEmpty() && Forma1 == sessao_.Config.FormaPagamentoAssinatura)
    abre(9, sessao_.Rede, QStringLiteral("select codigo, fantasia from ") + t.cliente);
  else abre(9, sessao_.Rede, constantes({{QString(), "codigo"}, {QString(), "fantasia"}}));
  abre(10, sessao_.Rede, constantes({{Motoboy, "DeliveryMotoboy"}}));
  abreLogo(sessao_.Rede, 11, Empresa);
  // The expected time starts from the server's clock and is added up in minutes. At 19:50 with 40
  // minutes for delivery: 1190 + 40 = 1230, which is 20:30.
  const qint64 agora = HoraEmMinutos(AgoraServidor(sessao_.Rede).HoraTexto);
  abre(12, sessao_.Rede, constantes({{MinutosEmHora(static_cast<int>(agora + TempoEntrega)), "DeliveryTempoEntrega"}}));
  const bool ok = roda(sessao_, QStringLiteral("brisveldeliverytermica17032017.fr3"), sessao_.Config.LinhaEmpresa1, QString(),
                       QString(), Vias_, Modo_);
  // Dropped only after the run, because the template reads the tables through the pool. The result
  // was kept first, so a failed print drops them too.
  t.apaga();
  return ok;
}

// The shorter delivery print, with slots 1 to 5. It follows the same order as DeliveryTermica:
// create the tables, open the pool, run, drop. The false passed to criaTabelasDelivery gives the
// columns this template works with.
bool TCaixaImpressao::DeliverySimples(const QString& Empresa, const QString& Numero, const QString&,
                                      const QString& Modo_, const QString& Impressora, const QString& Cliente_,
                                      const QString& Local_, int Vias_) {
  fecha_ = false;
  if (ExisteImpressora(Impressora, QStringLiteral("N"), QStringLiteral("Impressora"))) AtivaImpressora(Impressora, -1);
  const TabelasDelivery t{sessao_.Rede, sessao_.Login.IdVendedor};
  criaTabelasDelivery(t, Empresa, Numero, Cliente_, false);
  AtivaModuloFastReport(QStringLiteral("1"));
  abre(1, sessao_.Rede, QStringLiteral("select * from ") + t.cliente);
  abre(2, sessao_.Rede, QStringLiteral("select * from ") + t.itens + QStringLiteral(" order by recno"));
  // Gives each description once, however many items carry it; slot 2 still has the single items.
  abre(3, sessao_.Rede, QStringLiteral("select descricao from ") + t.itens + QStringLiteral(" group by descricao"));
  // Adds the place as a constant column to the sale's customer and total, so the template reads
  // all three from one dataset.
  abre(4, sessao_.Rede,
       QStringLiteral("select ") + t.terceira + QStringLiteral(".*, (") + EntreAspas(Local_) +
           QStringLiteral(") local from ") + t.terceira);
  abreLogo(sessao_.Rede, 5, Empresa);
  const bool ok = roda(sessao_, QStringLiteral("brisveldeliverysimplificado16052017.fr3"), sessao_.Config.LinhaEmpresa1,
                       QString(), QString(), Vias_, Modo_);
  t.apaga();
  return ok;
}

namespace {
// The collection number drawn for the first ticket of the run, kept for the others.
QString& senhaSorteada() {
  // The static string lives until the program ends, and the reference returned lets NotaFastFood
  // both test and set it. Nothing here empties it again.
  static QString s;
  return s;
}
}  // namespace

// Takes one of three routes by Tipo: the "Térmica Fast" template, a text ticket through the driver
// for the listed thermal models, or raw text for "Genérica". Number, discount, seller and copies
// are worked out first because the routes share them.
bool TCaixaImpressao::NotaFastFood(const QString&, const QString& Numero, const QString& Impressora,
                                   const QString& Tipo, bool SorteiaSenha, int Vias_, double Troco_, double Total,
                                   double ContraVale) {
  // Has to be a named variable: it lasts until the method returns, while an unnamed object would
  // end on this very line.
  const Relogio relogio(*this);
  falha_.clear();
  fecha_ = true;
  Q_UNUSED(Impressora);
  const Registro cf = Balcao(sessao_);
  QString senha;
  // An empty string means that no number has been drawn yet. Only the first ticket that asks for a
  // draw calls the generator; later ones reuse its number.
  if (SorteiaSenha) {
    if (senhaSorteada().isEmpty())
      senhaSorteada() = QString::number(NumeroAleatorio(sessao_.Rede, sessao_.Apelido(), 999, 1) + 1);
    senha = senhaSorteada();
  } else {
    // Without a draw the number is characters 9 to 11 of the document number: "00000123456" gives
    // "456". A number of eight characters or fewer gives an empty text.
    senha = Numero.mid(8, 3);
  }
  const double desconto = cf.Num(QStringLiteral("Desconto"));
  const QString vendedor =
      Registro(sessao_.Rede, QStringLiteral("select vendedor from venda where empresa=") + EntreAspas(sessao_.Empresa) +
                                 QStringLiteral(" and numero=") + EntreAspas(Numero) +
                                 QStringLiteral(" limit 0,1"))[QStringLiteral("vendedor")];
  // Zero or negative copies count as one.
  const int vias = std::max(1, Vias_);
  if (Tipo == QStringLiteral("Térmica Fast")) {
    AtivaModuloFastReport(QStringLiteral("1"));
    const TZQuery* q = abre(1, sessao_.Rede,
                            constantes({{sessao_.Config.LinhaEmpresa1, "empresa"},
                                        {sessao_.Config.LinhaEmpresa2, "endereco1"},
                                        {sessao_.Config.LinhaEmpresa3, "endereco2"},
                                        {Numero, "numero"},
                                        {vendedor, "garcom"}}));
    abre(2, sessao_.Tmp, constantes({{senha, "senha"}}));
    abre(3, sessao_.Rede,
         QStringLiteral("select Qtde,tipo,codigo,detalhada,vldesconto,total,precovenda,recno from vendadet where "
                        "empresa=") +
             EntreAspas(sessao_.Empresa) + QStringLiteral(" and numero=") + EntreAspas(Numero) +
             QStringLiteral(" order by recno"));
    // Total is the amount before the discount. With 50,00 and a discount of 5,00 the template gets
    // 50,00, 5,00 and 45,00. Without a discount the first two fields are blank and only the amount
    // to pay is filled.
    abre(4, sessao_.Rede,
         desconto > 0
             ? constantes({{valorModelo(desconto), "desconto"},
                           {valorModelo(Total), "total"},
                           {valorModelo(Total - desconto), "totalpagar"}})
             : constantes({{QString(), "desconto"}, {QString(), "total"}, {valorModelo(Total), "totalpagar"}}));
    abre(5, sessao_.Rede, rodapeFiscalModelo(fiscal_));
    abreLogo(sessao_.Rede, 6, sessao_.Empresa);
    // Always one row with four pairs. An absent amount is sent as blank text, not as zero, while
    // its form name is sent as stored.
    abre(7, sessao_.Rede,
         constantes({{cf[QStringLiteral("forma1")], "forma1"},
                     {Presente(cf.Num(QStringLiteral("pagamento1"))) ? valorModelo(cf.Num(QStringLiteral("pagamento1")))
                                                                     : QString(),
                      "pagamento1"},
                     {cf[QStringLiteral("forma2")], "forma2"},
                     {Presente(cf.Num(QStringLiteral("pagamento2"))) ? valorModelo(cf.Num(QStringLiteral("pagamento2")))
                                                                     : QString(),
                      "pagamento2"},
                     {cf[QStringLiteral("forma3")], "forma3"},
                     {Presente(cf.Num(QStringLiteral("pagamento3"))) ? valorModelo(cf.Num(QStringLiteral("pagamento3")))
                                                                     : QString(),
                      "pagamento3"},
                     {cf[QStringLiteral("forma4")], "forma4"},
                     {Presente(cf.Num(QStringLiteral("pagamento4"))) ? valorModelo(cf.Num(QStringLiteral("pagamento4")))
                                                                     : QString(),
                      "pagamento4"}}));
    // Voucher and change are blank unless above zero, but their rows are still opened so that the
    // fields exist for the template.
    abre(8, sessao_.Rede, constantes({{ContraVale > 0 ? valorModelo(ContraVale) : QString(), "contravale"}}));
    abre(9, sessao_.Rede, constantes({{Troco_ > 0 ? valorModelo(Troco_) : QString(), "troco"}}));
    if (q->IsEmpty()) return semDados();
    return roda(sessao_, QStringLiteral("fastfoodtermicafast16052017.fr3"), sessao_.Config.LinhaEmpresa1, QString(), QString(),
                vias, QStringLiteral("P"));
  }
  // The list is searched as one string, so an empty type must be ruled out first, as it would be
  // found in any text.
  const bool termica =
      !Tipo.isEmpty() && QStringLiteral(
                             "EPSON TM-T20,EPSON TM-T81,Bematech - MP4000TH,Bematech - MP2100TH,Bematech - "
                             "MP20MI,Bematech - MP4200TH,Bematech - MP2500TH")
                             .contains(Tipo);
  const bool generica = Tipo == QStringLiteral("Genérica");
  // Any other type prints nothing and still counts as success, so the caller does not see a
  // failure for it.
  if (!termica && !generica) return true;
  // The ticket: 41 columns through the printer driver, 48 as raw text.
  const int W = termica ? 41 : 48;
  const QString tr = Rep(u'-', W);
  // Builds the whole ticket as lines each time it is called, reading the items from the database
  // again. It captures by reference and is only used inside this method, while those variables
  // live.
  auto ticket = [&]() {
    QStringList l;
    for (int i = 0; i < LinhasTopo(sessao_.Config); ++i) l << (termica ? QString() : QStringLiteral(" "));
    // The control character goes in front after the line has been centred, so it does not count in
    // the width. Only the raw text gets it.
    l << (termica ? QString() : QString(QChar(0x0F))) + Centro(sessao_.Config.LinhaEmpresa1, W)
      << Centro(sessao_.Config.LinhaEmpresa2, W) << Centro(sessao_.Config.LinhaEmpresa3, W) << tr;
    l << QStringLiteral("Data    :") + agora_.DataTexto + QStringLiteral("  Hora : ") + agora_.HoraTexto.left(5);
    l << QStringLiteral("Vendedor:") + vendedor;
    l << QStringLiteral("Senha = ") + senha + QStringLiteral("  ** Atento ao Painel **") << tr;
    l << (termica ? QStringLiteral("Qt  Codigo  R$ Unit Descricao   ")
                  : QStringLiteral("Qt  Codigo  R$ Unit Descricao           ")) +
             sessao_.Config.SimboloMoeda + QStringLiteral(" Total");
    l << tr;
    TZQuery it(sessao_.Rede);
    AbreConsulta(&it, sessao_.Rede,
                 QStringLiteral("select * from vendadet where empresa=") + EntreAspas(sessao_.Empresa) +
                     QStringLiteral(" and numero=") + EntreAspas(Numero) + QStringLiteral(" order by recno"));
    // The description takes what the other columns leave. In raw text: 3+1 for the quantity, 6+1
    // for the code, 6+3 for the price, 21+1 for the description and 6 for the total make 48. With
    // 13 for the driver the row has 40.
    const int wd = termica ? 13 : 21;
    for (it.First(); !it.Eof(); it.Next()) {
      if (Txt(it, QStringLiteral("tipo")) == QLatin1String("R")) continue;
      const double qt = Num(it, QStringLiteral("qtde")), total = Num(it, QStringLiteral("total"));
      // The unit price is worked out from the line's total and quantity, with the item's listed
      // price passed along too.
      const double unit = Unitario(total, qt, Num(it, QStringLiteral("precovenda")));
      const QString det = Plano(Txt(it, QStringLiteral("detalhada")));
      const QString parte = det.left(wd);
      l << Esq(Qtd(qt), 3) + QLatin1Char(' ') + Esq(Plano(Txt(it, QStringLiteral("codigo"))), 6) + QLatin1Char(' ') +
               Dir(Din(unit), 6) + QStringLiteral("   ") + Esq(parte, wd) + QLatin1Char(' ') + Dir(Din(total), 6);
      // A second line carries the text from its start, up to 45 characters, when the column could
      // not show it whole. "X-Salada com Bacon" has 18 characters: it is cut at 13 in the driver's
      // ticket and repeated below, but fits the 21 of the raw text.
      if (det.trimmed() != parte) l << det.trimmed().left(45);
    }
    it.Close();
    l << tr;
    // Takes each label in two widths, wide for raw text and narrow for the driver. The wide labels
    // have 39 characters, which with the 9 of the amount fill the 48 columns; a changed label must
    // keep its length.
    auto rotulo = [&](const char* largo, const char* estreito) {
      return QString::fromUtf8(termica ? estreito : largo);
    };
    // Total and discount are shown only when there is a discount; the amount to pay below is
    // printed in every case.
    if (desconto > 0) {
      l << rotulo("                                Total: ", "                        Total: ") + Dir(Din(Total), 9);
      l << rotulo("                             Desconto: ", "                     Desconto: ") + Dir(Din(desconto), 9);
    }
    l << rotulo("                        Total a Pagar: ", "                Total a Pagar: ") +
             Dir(Din(Total - desconto), 9);
    l << tr;
    for (int n = 1; n <= 4; ++n) {
      const double v = cf.Num(QStringLiteral("pagamento%1").arg(n));
      const QString forma = cf[QStringLiteral("forma%1").arg(n)];
      if (!Presente(v)) continue;
      const int largura = termica ? 23 : 30;
      // The padding shrinks by the length of the form's name, so the amounts end in the same
      // column. In raw text with "Dinheiro" and "R$": 22 blanks, 5 for "  Em ", 8, 1, 2, 1 for the
      // colon and 9 make 48.
      l << Rep(u' ', largura - static_cast<int>(forma.size())) +
               (termica ? QStringLiteral(" Em ") : QStringLiteral("  Em ")) + Plano(forma) + QLatin1Char(' ') +
               sessao_.Config.SimboloMoeda + QLatin1Char(':') + Dir(Din(v), 9);
    }
    if (ContraVale > 0) {
      const QString rot = termica ? QStringLiteral("                   Contra vale: ")
                                  : QStringLiteral("Contra vale: ").rightJustified(39);
      l << tr << rot + Dir(Din(ContraVale), 9) << tr;
    }
    // The change gets a rule above and below it. Without change a single empty line takes the
    // place of the block.
    if (Troco_ > 0)
      l << tr
        << rotulo("                                Troco: ", "                        Troco: ") + Dir(Din(Troco_), 9)
        << tr;
    else l << QString();
    // Fiscal lines are cut at the ticket's width, not wrapped.
    for (const QString& f : fiscal_) l << f.left(W);
    l << tr;
    if (termica) l << QStringLiteral(" Este Cupom nao tem validade Fiscal") << QString();
    else l << QStringLiteral("      Este Cupom nao tem validade Fiscal") << QString();
    l << Rep(u'*', W);
    for (int i = 0; i < LinhasRodape(sessao_.Config); ++i) l << (termica ? QString() : QStringLiteral(" "));
    return l;
  };
  bool ok = true;
  for (int v = 0; v < vias; ++v) {
    if (termica) {
      // The text is left in texto_ before imprimeMemo is called, which is not given the lines as
      // an argument. The call stands before "&& ok", so a copy that fails does not stop the next
      // ones, yet one failure makes the result false.
      texto_ = ticket();
      ok = imprimeMemo(Tipo, 8) && ok;
    } else {
      // The raw route hands the lines over directly and leaves texto_ alone. The order of the "&&"
      // matters here in the same way.
      ok = enviaTextoDos(ticket()) && ok;
    }
  }
  return ok;
}
