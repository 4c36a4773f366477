// The rules of the header's names: the client with its credit and debts and
// the supervisor's releases, the supplier, the recipient, the seller and its
// release per type, the company switch, the object of a consignment return and
// of a converted sale, and the observation of a sale.
#include <QDate>

#include "common/core/LinhaDaEmpresa.h"
#include "common/UntFuncoesGenericas_Financeiro.h"
#include "common/core/UntFuncoesGenericas_Aberturas.h"
#include "common/core/UntFuncoesGenericas_Mensagem.h"
#include "common/core/UntFuncoesGenericas_Texto.h"
#include "db/UntFuncoesSql.h"
#include "platform/KvAbort.h"
#include "platform/KvCor.h"
#include "platform/KvSysUtils.h"
#include "stock/EstMovDb.h"
#include "stock/EstMovDb_Interno.h"
#include "stock/UntFuncoesEstoque.h"

namespace regmov {

using T = TipoMovimento;

// Linear membership test over a fixed list of types; an empty list gives false.
// VendaClienteValidate uses it twice: to leave early for types whose client is not weighed for
// credit, and to choose the types that show the client's history and offer its company.
bool entreTiposRegra(T Tipo, std::initializer_list<T> Tipos) {
  for (const T t : Tipos)
    if (t == Tipo) return true;
  return false;
}

// A name of vendedor or revenda whose dismissal date is filled.
bool demitido(const estmovdb::LinhaLida& l) {
  // The date is judged as text because "no dismissal" can be stored in several forms: null, an
  // empty string, "0" or a zero date. So "0000-00-00" gives false and "2023-05-10" gives true. The
  // date is not compared with today, so a dismissal date still to come counts as well.
  const QVariant d = l.Valor("demissao");
  if (d.isNull() || !d.isValid()) return false;
  const QString t = d.toString().trimmed();
  return !t.isEmpty() && t != u"0" && !t.startsWith(QLatin1String("0000"));
}

// A field set by a rule without that field's own check running.
void semValidacao(TField* Campo, const QString& Valor) {
  // Only OnValidate is detached; OnChange stays in place. The handler is kept in a local so that
  // it can be put back on both ways out of the assignment.
  const TFieldNotifyEvent v = Campo->OnValidate;
  Campo->OnValidate = nullptr;
  try {
    Campo->SetAsString(Valor);
  } catch (...) {
    // Without this restore, a failed assignment would leave the field with no validation for as
    // long as the dataset lives.
    Campo->OnValidate = v;
    throw;
  }
  Campo->OnValidate = v;
}

}  // namespace regmov

// ---------------------------------------------------------------------------
// The client
// ---------------------------------------------------------------------------

void TEstoqueArq::VendaClienteValidate(TField* Campo) {
  using regmov::T;
  TZConnection* rede = sessao_.Rede();
  const T tipo = mov_.Tipo.Tipo;
  // A type that may not be altered still takes a client while its header is being inserted; the
  // refusal applies to a stored document. The edit is cancelled before Abort, because Abort raises
  // and nothing after it runs.
  if (!mov_.Tipo.PermiteAlterar && !inserindo()) {
    MostraMensagem(sessao_.Apelido() + QStringLiteral(" você não tem direito a alterar esta tabela ou está tabela não "
                                                      "pode ser alterada por imposições fiscais, operação Abortada !!!"),
                   QStringLiteral("Operação Incorreta !!!"), QStringLiteral("OK"), 0, clRed, 0, 0);
    tela_.CancelaEdicao();
    Abort();
  }
  const QString nome = Campo->AsString();
  if (nome.trimmed().isEmpty()) return;
  if (tipo == T::Orcamento) {
    // The prospect of the document's company, else the first entered of the
    // name; a prospect only another shop holds does not hide the company's
    // own customer of the name (its seller, price list and limit).
    const ParametrosSql parte{{QStringLiteral("c"), nome}, {QStringLiteral("empresa"), texto("empresa")}};
    const estmovdb::LinhaLida escolha = estmovdb::LeLinha(rede, ProspectoDoDocumentoSql(QStringLiteral(":c")), parte);
    // The query answers with one row whose first value decides, whatever its column is called: 1
    // means the prospect is taken, while any other value or no row at all sends the name on to the
    // customer rules below.
    const bool prospecto = !escolha.Valores.isEmpty() && escolha.Valores.cbegin().value().toInt() == 1;
    const estmovdb::LinhaLida potencial =
        prospecto ? estmovdb::LeLinha(rede,
                                      QStringLiteral("select vendedor from clipot where fantasia=:c") +
                                          EmpresaPrimeiroSql(),
                                      parte)
                  : estmovdb::LinhaLida{};
    if (potencial.Achou) {
      // VendedorAtual is set before the field because liberaVendedor compares the two: with both
      // already equal, no supervisor release is asked for a seller the program itself filled in.
      // The return that follows means a prospect goes through none of the credit and debt checks
      // below.
      VendedorAtual = PrimeiraMaiuscula(potencial.Texto("vendedor"));
      Venda.FieldByName(QStringLiteral("vendedor"))->SetAsString(VendedorAtual);
      return;
    }
  }
  // These types end here, so their client gets no credit check and fills neither seller nor price
  // list. An internal exit is the exception: with Alias false the second condition turns false and
  // the method goes on, with Alias true it returns like the others.
  if (regmov::entreTiposRegra(tipo, {T::Compra, T::CompraConsignada, T::PedidoFornecedor, T::DevolucaoVendaConsignada,
                                     T::EntradaInterna, T::SaidaInterna, T::DevolucaoCliente, T::Consumo}) &&
      !(tipo == T::SaidaInterna && !mov_.Tipo.Alias))
    return;
  // The customer of the document's company: a name another shop's customer
  // bears too (entered first) would give the document that one's price list,
  // state, seller and limit.
  const estmovdb::LinhaLida c = estmovdb::LeLinha(
      rede,
      QStringLiteral("select recno,preco,LimiteCredito,Estado,zona,vendedor,historico,empresa,diasbloqueio from "
                     "cliente where fantasia=:c") +
          EmpresaPrimeiroSql(),
      {{QStringLiteral("c"), nome}, {QStringLiteral("empresa"), texto("empresa")}});
  // The credit left only counts for a client with a limit (without one it is
  // never negative): the receivables are weighed only then.
  if (c.Numero("limitecredito") != 0 && ClienteLiberado != u"T") {
    const CreditoCliente credito = LeCreditoCliente(rede, nome, texto("empresa"));
    // Currency() is zero, so an available credit of 0.00 passes and -0.01 is refused. A result
    // without a value in Disponivel passes too.
    if (credito.Disponivel && *credito.Disponivel < Currency())
      recusa(QStringLiteral(", não é possível fazer Vendas para [ ") + nome +
                 QStringLiteral(" ] pois ele está com limite de Crédito Negativo (") +
                 FloatToStr(double(*credito.Disponivel)) + u')');
  }
  // The state is assigned before the test for a found row, so a name that is not registered
  // rewrites it as well. Such a name then ends the rule without a refusal.
  UfCliente = c.Texto("estado");
  if (!c.Achou) return;
  TabelaPrecoCliente = c.Texto("preco");
  // A negative limit is a block mark and not an amount. ClienteLiberado is not looked at here, so
  // a supervisor's release, which skips the credit check above, does not lift this block.
  if (c.Numero("limitecredito") < 0)
    recusa(QStringLiteral(" Cliente bloqueado !!!"), QStringLiteral("Operação Incorreta !!!"), QStringLiteral("OK"),
           QStringLiteral("DbgVenda"), QStringLiteral("cliente"));
  const int tolerancia = sessao_.Config.DiasAtrasoBloqueio;
  const int diasCliente = int(c.Numero("diasbloqueio"));
  // Shows the notice first and then asks the supervisor; true means released. Both debt branches
  // below share it, each with its own notice and its own description of what was released.
  const auto libera = [&](const QString& Aviso, const QString& Descricao) {
    MostraMensagem(sessao_.Apelido() + Aviso, QStringLiteral("Cliente em Débito !!!"), QStringLiteral("OK"), 0, clRed,
                   0, 0);
    return LiberacaoSupervisor(sessao_.Base, QStringLiteral("Liberação de Cliente"), QStringLiteral("Supervisor"),
                               QString(), 0, clRed, 0, Descricao);
  };
  // Overdue receivables are weighed while the client is unreleased and at least one of the two day
  // counts is positive. In every other case the else branch runs, which looks for a receivable of
  // kind '8' without regard to its due date.
  if (ClienteLiberado == u"F" && (tolerancia > 0 || diasCliente > 0)) {
    // Only a receivable at least the client's own days past due asks (with no
    // days of his own, every one due today or before): the first of them, in
    // the order they were written, decides which notice is shown.
    const QDate hoje = DateToQDate(AgoraServidor(rede).Data);
    // Holds one delay at most, because the query stops at the first row. For a bill due on 1 March
    // and today 10 March the delay is 9: with 5 days on the client it is selected, with 10 it is
    // not and the list stays empty.
    QList<int> atrasos;
    const estmovdb::LinhaLida r =
        estmovdb::LeLinha(rede,
                          QStringLiteral("select datediff(:hoje,datavencimento) d from recpag where cliente=:c and "
                                         "(tipo='2' or tipo='8') and datavencimento is not null and "
                                         "datediff(:hoje,datavencimento)>=:dias order by recno limit 1"),
                          {{QStringLiteral("hoje"), hoje}, {QStringLiteral("c"), nome}, {QStringLiteral("dias"), diasCliente}});
    if (r.Achou) atrasos << int(r.Numero("d"));
    const AtrasoCliente::Aviso pede = AvaliaAtrasoCliente(tolerancia, diasCliente, atrasos).Pede;
    if (pede != AtrasoCliente::Nenhum) {
      const bool doCliente = pede == AtrasoCliente::DiasDoCliente;
      const QString aviso =
          doCliente ? QStringLiteral(" cliente com pendência Financeira em aberto maior que a qtde de dias definido no "
                                     "cadastro do cliente que é = ") +
                          QString::number(diasCliente) +
                          QStringLiteral(". Será necessário entrar com a Senha do Supervisor ou desistir da Operação. "
                                         "Tecle (Enter) !!!")
                    : QStringLiteral(" cliente com pendência financeira em aberto maior que a qtde de dias suportavel "
                                     "que é = ") +
                          QString::number(tolerancia) +
                          QStringLiteral(". Será necessário entrar com a senha do Supervisor ou desistir da Operação. "
                                         "Tecle (Enter) !!!");
      if (!libera(aviso, (doCliente ? QStringLiteral("Liberada Venda / Pedido para o cliente(a) ")
                                    : QStringLiteral("Liberada Venda / Pedido para o cliente ")) +
                             nome))
        Abort();
      // While the mark is "T" the credit check above is skipped and the overdue branch is not
      // entered. VendaCLIENTEChange sets it back to "F".
      ClienteLiberado = QStringLiteral("T");
    }
  } else if (estmovdb::LeLinha(rede, QStringLiteral("select recno from recpag where cliente=:c and tipo='8' limit 1"),
                               {{QStringLiteral("c"), nome}})
                 .Achou) {
    if (!libera(QStringLiteral(" cliente com pendência financeira em Fundos Perdidos. Será necessário entrar com a "
                               "Senha do Supervisor ou desistir da Operação. Tecle (Enter) !!!"),
                QStringLiteral("Liberada Venda / Pedido para o cliente ") + nome + QStringLiteral(" fundos perdidos !!!"))) {
      // This branch can also be reached with the mark at "T", so a refused release takes back the
      // one given earlier before the rule is aborted.
      ClienteLiberado = QStringLiteral("F");
      Abort();
    }
  }
  TField* placa = Venda.FieldByName(QStringLiteral("placa"));
  // The client's zona goes into placa when that field is still empty, so a value already typed
  // there is kept.
  if (placa->AsString().isEmpty() && !c.Texto("zona").isEmpty()) placa->SetAsString(c.Texto("zona"));
  TField* vendedor = Venda.FieldByName(QStringLiteral("vendedor"));
  // The client's own seller replaces the one in the header, even one already chosen. As with the
  // prospect, VendedorAtual goes first so that the change does not ask for a release.
  if (!c.Texto("vendedor").trimmed().isEmpty()) {
    VendedorAtual = PrimeiraMaiuscula(c.Texto("vendedor"));
    vendedor->SetAsString(VendedorAtual);
  } else if (vendedor->AsString().isEmpty()) {
    // An empty VendedorAtual makes liberaVendedor accept the next seller without asking, which
    // lets the configured default go in. This branch runs when the client has no seller and the
    // header has none either; a seller already in the header stays.
    VendedorAtual.clear();
    if (!sessao_.Config.VendaVendedor.isEmpty()) vendedor->SetAsString(PrimeiraMaiuscula(sessao_.Config.VendaVendedor));
  }
  if (regmov::entreTiposRegra(tipo, {T::Venda, T::Orcamento, T::PedidoCliente, T::Locacao, T::VendaConsignada})) {
    const QString historico = c.Texto("historico").trimmed();
    if (!historico.isEmpty())
      MostraMensagem(sessao_.Apelido() + u' ' + historico, QStringLiteral("Atenção"), QStringLiteral("ERRO"), 0, clRed, 0,
                     0);
    const QString propria = c.Texto("empresa").trimmed();
    TField* empresa = Venda.FieldByName(QStringLiteral("empresa"));
    // The question comes last in the condition, so the box opens only for a client registered
    // under a company that is filled and differs from the document's. Any answer other than "SIM"
    // keeps the document's company.
    if (!propria.isEmpty() && propria != empresa->AsString() &&
        MostraMensagem(sessao_.Apelido() +
                           QStringLiteral(" deseja alterar a empresa para a empresa de cadastro do cliente que é [") +
                           propria + QStringLiteral("] ?"),
                       QStringLiteral("Atenção !!!"), QStringLiteral("?"), 0, clRed, 0, 0) == u"SIM")
      empresa->SetAsString(propria);
  }
}

// Withdraws the supervisor's release, so that one given for a client does not carry over to the
// next. "F" is also the exact value VendaClienteValidate requires before it weighs overdue
// receivables.
void TEstoqueArq::VendaCLIENTEChange(TField*) { ClienteLiberado = QStringLiteral("F"); }

// Looks the supplier up by name and keeps its state in UfCliente, the same member the client rule
// fills. An emptied field passes without a lookup. The configured buyer is put in when the header
// has no seller yet, so a chosen one is not replaced.
void TEstoqueArq::CompraFornecedorValidate(TField* Campo) {
  const QString nome = Campo->AsString();
  if (nome.trimmed().isEmpty()) return;
  // The supplier of the document's company (its state taxes the entry).
  const estmovdb::LinhaLida f = estmovdb::LeLinha(
      sessao_.Rede(), QStringLiteral("select estado from fornec where fantasia=:f") + EmpresaPrimeiroSql(),
      {{QStringLiteral("f"), nome}, {QStringLiteral("empresa"), texto("empresa")}});
  if (!f.Achou) {
    // The unknown name is removed through semValidacao so that the assignment does not enter this
    // same rule again while it is still running.
    regmov::semValidacao(Campo, QString());
    recusa(QStringLiteral(", Fornecedor não cadastrado, Verifique !!!"), QStringLiteral("Atenção"), QStringLiteral("OK"),
           QStringLiteral("DbgVenda"), QStringLiteral("cliente"));
  }
  UfCliente = f.Texto("estado");
  TField* vendedor = Venda.FieldByName(QStringLiteral("vendedor"));
  if (vendedor->AsString().isEmpty() && !sessao_.Config.CompraVendedor.isEmpty())
    vendedor->SetAsString(PrimeiraMaiuscula(sessao_.Config.CompraVendedor));
}

// Accepts an empty name, a registered client, or an unregistered name the user declines to
// register, which stays as typed. The skip depends on the field's visible label: where it reads
// "Animal" the content is not looked up among clients, so changing that caption would switch the
// check on.
void TEstoqueArq::VendadestinatarioValidate(TField* Campo) {
  const QString nome = Campo->AsString();
  if (nome.trimmed().isEmpty() || Campo->DisplayLabel() == u"Animal") return;
  const auto existe = [&] {
    return estmovdb::LeLinha(sessao_.Rede(), QStringLiteral("select recno from cliente where Fantasia=:c limit 1"),
                             {{QStringLiteral("c"), nome}})
        .Achou;
  };
  if (existe()) return;
  if (MostraMensagem(sessao_.Apelido() + QStringLiteral(", cliente destinatário [") + nome +
                         QStringLiteral("] não encontrado. Deseja cadastra-lo ?"),
                     QStringLiteral("Responda-me"), QStringLiteral("?"), 0, clRed, 0, 0) != u"SIM")
    return;
  tela_.CadastraCliente(nome, texto("empresa"));
  // The table is asked again because the registration screen may have been closed without storing
  // the client, or the client stored under another name. The typed name stays only if it can now
  // be found; otherwise the field is emptied.
  if (existe()) return;
  regmov::semValidacao(Campo, QString());
  recusa(QStringLiteral(" cliente destinatário não cadastrado, operacao abortada !!!"), QStringLiteral("Atenção"),
         QStringLiteral("OK"), QStringLiteral("DbgVenda"), QStringLiteral("destinatario"));
}

// ---------------------------------------------------------------------------
// The seller
// ---------------------------------------------------------------------------

void TEstoqueArq::VendaVendedorSetText(TField* Campo, const QString& Texto) {
  const auto avisa = [this](const QString& t, const QString& Tipo) {
    MostraMensagem(sessao_.Apelido() + t, QStringLiteral("Atenção"), Tipo, 0, clRed, 0, 0);
  };
  // Typed text reaches the field only through the SetAsString calls below, so each refusal simply
  // returns and the previous seller stays. The company must be known first because both lookups
  // prefer the row of the document's company.
  if (texto("empresa").trimmed().isEmpty()) {
    avisa(QStringLiteral(" defina primeiro a Empresa !!!"), QStringLiteral("ERRO"));
    return;
  }
  const QString nome = Texto.trimmed();
  if (nome.isEmpty()) {
    Campo->SetAsString(QString());
    // Without a seller there is no commission, so the percentage and the amount are cleared
    // together and neither is left over from the previous one.
    Venda.FieldByName(QStringLiteral("comissao"))->SetAsFloat(0);
    Venda.FieldByName(QStringLiteral("vlcomissao"))->SetAsFloat(0);
    return;
  }
  // The employee and the reseller of the document's company, else the first
  // entered of the name: another shop's one of the name, dismissed, refused
  // this shop's own.
  const ParametrosSql doNome{{QStringLiteral("n"), nome}, {QStringLiteral("empresa"), texto("empresa")}};
  const estmovdb::LinhaLida empregado = estmovdb::LeLinha(
      sessao_.Rede(), QStringLiteral("select demissao from vendedor where Nome=:n") + EmpresaPrimeiroSql(), doNome);
  // An employee of that name ends the search even when dismissed: the resellers are not tried for
  // a name refused here. What goes into the field is the typed name with its capitals adjusted,
  // not the spelling held in the table.
  if (empregado.Achou) {
    if (regmov::demitido(empregado))
      avisa(QStringLiteral(", Funcionário/Vendedor foi demitido não será possível usar esse nome !!!"),
            QStringLiteral("OK"));
    else Campo->SetAsString(PrimeiraMaiuscula(nome));
    return;
  }
  // An active reseller is taken as an employee is; a dismissed one is refused.
  const estmovdb::LinhaLida revenda = estmovdb::LeLinha(
      sessao_.Rede(), QStringLiteral("select demissao from revenda where nome=:n") + EmpresaPrimeiroSql(), doNome);
  if (revenda.Achou) {
    if (regmov::demitido(revenda))
      avisa(QStringLiteral(", Revenda descredenciada não será possível usar esse nome !!!"), QStringLiteral("OK"));
    else Campo->SetAsString(PrimeiraMaiuscula(nome));
    return;
  }
  avisa(QStringLiteral(", Funcionário/Vendedor não Cadastrado !!!"), QStringLiteral("OK"));
}

void TEstoqueArq::VendaVendedorValidate(TField* Campo) {
  // The same guard as for the client: a type that may not be altered accepts a seller during
  // insertion and refuses one on a stored document.
  if (!mov_.Tipo.PermiteAlterar && !inserindo()) {
    MostraMensagem(sessao_.Apelido() + QStringLiteral(" você não tem direito a alterar o vendedor/funcionário neste "
                                                      "tipo de movimento, operação Abortada !!!"),
                   QStringLiteral("Operação Incorreta !!!"), QStringLiteral("OK"), 0, clRed, 0, 0);
    tela_.CancelaEdicao();
    Abort();
  }
  TField* comissao = Venda.FieldByName(QStringLiteral("comissao"));
  if (Campo->AsString().trimmed().isEmpty()) {
    comissao->SetAsFloat(0);
    Venda.FieldByName(QStringLiteral("vlcomissao"))->SetAsFloat(0);
    return;
  }
  // The seller's own percentage (no product: none per unit, "0" when dismissed).
  const ComissaoDoItem c = ComissaoItemLida(Campo->AsString(), QString(), texto("empresa"));
  // A commission of any other kind than a percentage gives 0 here, because this header field holds
  // a percentage: 3 as Percentual becomes 3, 3 of another kind becomes 0.
  comissao->SetAsFloat(c.Tipo == ComissaoDoItem::Percentual ? c.Valor : 0);
}

// Decides whether the seller now in the header may stay. The table is searched by the document's
// type code and the first match decides; a type that is not listed returns true with no question.
// Each row names the right that lets the user change sellers freely, which is also the right asked
// of the supervisor, and the texts shown when a release is needed.
bool TEstoqueArq::liberaVendedor() {
  static const struct {
    const char* Codigo;
    const char* Direito;
    const char* Titulo;
    const char* Descricao;
  } liberacoes[] = {
      {"0", "osalterarvendedor", "Alteração vendedor O.S.", "Alteração de vendedor Ordem de serviço número:"},
      {"3", "orcamentoalterarvendedor", "Alteração vendedor Orçamento", "Alteração de vendedor Orçamento número:"},
      {"1", "vendaalterarvendedor", "Alteração vendedor venda", "Alteração de vendedor venda número:"},
      {"6", "pedidoalterarvendedor", "Alteração vendedor pedido", "Alteração de vendedor pedido número:"},
      {"D", "prepedidoalterarvendedor", "Alteração vendedor pré-pedido", "Alteração de vendedor pré-pedido número:"},
  };
  const QString novo = PrimeiraMaiuscula(texto("vendedor"));
  for (const auto& l : liberacoes) {
    if (mov_.Tipo.CodigoTipo != QLatin1String(l.Codigo)) continue;
    const QString direito = QString::fromLatin1(l.Direito);
    // No release is asked from a user with the right, for the first seller of a document, or when
    // the name differs only in its capitals. With "ana" typed over "Ana" both sides become "Ana"
    // and the change passes.
    if (sessao_.TemDireito(direito) || VendedorAtual.isEmpty() || PrimeiraMaiuscula(VendedorAtual) == novo) return true;
    return LiberacaoSupervisor(sessao_.Base, QString::fromUtf8(l.Titulo), direito, QString(), 0, clRed, 0,
                               QString::fromUtf8(l.Descricao) + texto("Numero"));
  }
  return true;
}

void TEstoqueArq::VendaVENDEDORChange(TField* Campo) {
  if (!liberaVendedor()) {
    if (inserindo()) {
      // A new header keeps its row: the seller it had comes back.
      const TFieldNotifyEvent mudou = Campo->OnChange, valida = Campo->OnValidate;
      // Both handlers are detached while the old seller goes back: OnChange would enter this
      // method again, and OnValidate would work the commission out again.
      Campo->OnChange = nullptr;
      Campo->OnValidate = nullptr;
      Campo->SetAsString(VendedorAtual);
      Campo->OnChange = mudou;
      Campo->OnValidate = valida;
    } else {
      // For a stored document the whole pending edit is dropped, with changes to other fields, and
      // the row is opened for editing again so the user can go on from the stored values.
      Venda.Cancel();
      Venda.Edit();
    }
    Abort();
  }
  // The accepted seller becomes the one later changes are compared with. After a release from Ana
  // to Bia, going back to Ana is a new change and asks again.
  VendedorAtual = PrimeiraMaiuscula(Campo->AsString());
}

// ---------------------------------------------------------------------------
// Company, object and observation
// ---------------------------------------------------------------------------

void TEstoqueArq::MudaEmpresa(TField* Campo, const QString&) {
  const QString atual = Campo->AsString();
  // An empty number goes to the chooser while the header is being inserted, since there is no
  // stored document for it to move.
  const QString numero = inserindo() ? QString() : texto("Numero");
  QString escolhida;
  EscolheEmpresa(atual, atual, numero, mov_.Tipo.TabelaMovimento, mov_.Tipo.TabelaDetalhe, escolhida);
  if (escolhida.isEmpty() || escolhida == atual) return;
  if (inserindo()) {
    // Nothing is stored yet: the new header simply takes the company.
    Campo->SetAsString(escolhida);
    return;
  }
  // The chooser moved the stored document; the list shows it as it is now.
  const qint64 recno = Venda.FieldByName(QStringLiteral("recno"))->AsLargeInt();
  // The position is taken by recno before the edit is cancelled, because Refresh reloads the list
  // and the company on the row may have changed; recno still names the same document.
  Venda.Cancel();
  Venda.Refresh();
  Venda.Locate(QStringLiteral("recno"), recno);
}

void TEstoqueArq::VendaPlacaValidate(TField* Campo) {
  if (mov_.Tipo.Tipo != TipoMovimento::DevolucaoVendaConsignada) return;
  const QString placa = Campo->AsString();
  if (placa.trimmed().isEmpty()) return;
  const TDataSet& itens = Itens();
  // On a consignment return this field holds the number of the consigned sale, so it is fixed once
  // items exist. A first item row with no product code does not count as an item, and the number
  // can still be changed.
  if (!texto("Numero").isEmpty() && itens.Active() && !itens.IsEmpty() &&
      !itens.FieldByName(QStringLiteral("codigo"))->AsString().trimmed().isEmpty())
    recusa(QStringLiteral(" não é possível alterar o número da venda consignada com produtos lançados !!!"));
  const QString empresa = texto("empresa");
  const estmovdb::LinhaLida venda =
      estmovdb::LeLinha(sessao_.Rede(),
                        QStringLiteral("select cliente,vendedor,natureza from venda where empresa=:e and numero=:n "
                                       "limit 1"),
                        {{QStringLiteral("e"), empresa}, {QStringLiteral("n"), placa}});
  if (!venda.Achou) {
    MostraMensagem(sessao_.Apelido() + QStringLiteral(" a Venda consignada de número [") + empresa + QStringLiteral("  ") +
                       placa + QStringLiteral("] não existe. Verifique !!!"),
                   QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clRed, 0, 0);
    Cancel(&Venda);
    Venda.Cancel();
    Abort();
  }
  // The client is copied from the consigned sale without its own check, so no message or question
  // interrupts the copy. Seller and natureza are set in the ordinary way, with their handlers
  // attached.
  regmov::semValidacao(Venda.FieldByName(QStringLiteral("cliente")), venda.Texto("cliente"));
  Venda.FieldByName(QStringLiteral("vendedor"))->SetAsString(venda.Texto("vendedor"));
  Venda.FieldByName(QStringLiteral("natureza"))->SetAsString(venda.Texto("natureza"));
  MontaDetalhe(mov_.Lista.CampoOrdemItens);
}

void TEstoqueArq::VendaPLACAChange(TField*) {
  const QString codigo = mov_.Tipo.CodigoTipo;
  // The length test is needed because contains() looks for a substring: an empty code or one such
  // as "45" would otherwise match. During insertion there is no stored link to protect, so the
  // field is free.
  if (codigo.size() != 1 || !QStringLiteral("456B1").contains(codigo) || inserindo()) return;
  // The field already holds the new text, so the old one has to come from the table. The prefix of
  // the stored value decides: "OP-15" or "op-15" refuses every change, "VC-20" leaves it to
  // TestaVinculoConsignacao, and any other content may be replaced.
  const estmovdb::LinhaLida gravada =
      estmovdb::LeLinha(sessao_.Rede(), QStringLiteral("select placa from venda where recno=:r"),
                        {{QStringLiteral("r"), Venda.FieldByName(QStringLiteral("recno"))->AsLargeInt()}});
  const QString placa = gravada.Texto("placa");
  if (placa.toUpper().startsWith(QLatin1String("OP-"))) {
    // Cancelled before the refusal, so the header returns to the stored link instead of keeping
    // the new text in the open edit.
    Venda.Cancel();
    recusa(QStringLiteral(" não é possível alterar esse campo pois essa venda foi convertida de uma Ordem de Produção !!!"),
           QStringLiteral("Atenção"), QStringLiteral("OK"), QString());
  }
  if (placa.toUpper().startsWith(QLatin1String("VC-")) && !TestaVinculoConsignacao(texto("empresa"), placa, codigo)) {
    Venda.Cancel();
    Abort();
  }
}

void TEstoqueArq::VendaOBSERVACAOChange(TField*) {
  // A header being inserted is in another state than dsEdit, so the observation of a new sale can
  // be typed without the right. For a stored sale the refusal below cancels the whole edit, not
  // just this field.
  if (mov_.Tipo.Tipo != TipoMovimento::Venda || Venda.State() != dsEdit ||
      sessao_.TemDireito(QStringLiteral("vendaalteralivre")))
    return;
  MostraMensagem(sessao_.Apelido() + QStringLiteral(", você não tem direito a alterar esse campo, a alteração será "
                                                    "cancelada !!!"),
                 QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clRed, 0, 0);
  Venda.Cancel();
  Abort();
}
