// The entry rules of the product's fields and its calculated fields.
#include <QDateTime>
#include <QHash>

#include "app/core/FrmVariaveis.h"
#include "app/core/FrmVariaveis_Configuracao.h"
#include "common/core/Dinheiro.h"
#include "common/core/NumeroDigitado.h"
#include "common/core/UntFuncoesGenericas_Aberturas.h"
#include "common/core/UntFuncoesGenericas_Mensagem.h"
#include "common/core/UntFuncoesGenericas_Numero.h"
#include "common/core/UntFuncoesGenericas_Texto.h"
#include "db/UntFuncoesSql.h"
#include "platform/KvAbort.h"
#include "platform/KvSysUtils.h"
#include "products/EstCadRegras.h"
#include "products/EstDb.h"
#include "products/AutorDaSessao.h"

namespace {


using kvtextos::kAtencao;

// The caption the screen shows for a text field, for the messages.
QString legendaDoCampo(const TField* f) {
  // The keys must stay in lower case, because the lookup lowers the field's name first. The table
  // is built once, on the first call.
  static const QHash<QString, QString> legendas{{QStringLiteral("codigo"), QStringLiteral("Código")},
                                                {QStringLiteral("codigofornecedor"), QStringLiteral("Código de Fábrica")},
                                                {QStringLiteral("descricao"), QStringLiteral("Descrição")},
                                                {QStringLiteral("unidade"), QStringLiteral("Unidade")}};
  const QString nome = f->FieldName().toLower();
  // A display label that differs from the field name wins, then the table, then the raw field
  // name, so a refusal has some name to show for a field nobody titled.
  if (f->DisplayLabel() != f->FieldName()) return f->DisplayLabel();
  return legendas.value(nome, f->FieldName());
}

// An absent column reads as 0, so the "> 0" tests in the price rules take it as having no price,
// and a query without that column doesn't break them.
double valorDe(const TDataSet& d, const char* Campo) {
  const TField* f = d.FindField(QString::fromLatin1(Campo));
  return f ? f->AsFloat() : 0;
}

}  // namespace

// The margin goes on the larger of cost and purchase price. With cost 10, purchase 8, margin 50
// and IPI 10, the base is 10 and the margin adds 5, giving 15; with LucroIpi on, the last term
// adds 50 * 10 / 100 = 5 more, giving 20.
double TEstoqueArquivos::PrecoPelaMargem(double Custo, double Compra, double Margem, double Ipi, bool LucroIpi) {
  const Currency base(std::max(Custo, Compra));
  // The exact amount rounded once to the cent: 50 % over 1,03 is 1,55 (the
  // double 1,5449... gave 1,54). The IPI term is the margin times the rate, as
  // the shops' price lists expect.
  SomaDinheiroVezes preco;
  preco.Soma(base, 1);
  preco.Soma(base, Margem / 100);
  // This term is multiplied by 1 and not by the base, so it adds the same amount whatever the
  // product costs.
  if (LucroIpi) preco.Soma(Currency(1), Margem * Ipi / 100);
  return double(preco.Total());
}

// A text longer than its column is refused, naming the field, before any other
// rule sees it: the server would cut it when the row is written.
void TEstoqueArquivos::limitaTextos() {
  // Wraps the text rule each field already has, so it has to run after those rules are installed:
  // a rule assigned later would replace the wrapper and its length check. A second run would wrap
  // the fields again.
  for (int i = 0; i < Estoque.FieldCount(); ++i) {
    TField* f = Estoque.Fields(i);
    // Fields that aren't text, blobs, fields with no declared size, and calculated or lookup
    // fields keep their rule unwrapped.
    if (!IsTextType(f->DataType()) || f->IsBlob() || f->Size() <= 0 || f->Calculated() || f->Lookup()) continue;
    // The earlier rule is copied into the capture before the assignment replaces it; without that
    // copy the field would lose its own rule.
    f->OnSetText = [this, regra = f->OnSetText](TField* c, const QString& t) {
      // Blanks around the text don't count against the limit, but the rule below still receives
      // the text as it was typed.
      const int digitados = int(t.trimmed().size());
      if (digitados > c->Size())
        recusa(QStringLiteral(", o campo [") + legendaDoCampo(c) + QStringLiteral("] aceita no máximo ") +
               QString::number(c->Size()) + QStringLiteral(" caracteres e foram digitados ") +
               QString::number(digitados) + QStringLiteral(", nada foi gravado !!!"));
      // Once a field has an OnSetText, that handler is what stores the value, so a field that had
      // no rule needs the plain assignment here.
      if (regra) regra(c, t);
      else c->SetAsString(t);
    };
  }
}

// Accepts the text when one of the four forms matches it whole: "05/03/2024 14:30" fails the form
// with seconds and matches the second. Impossible dates such as 31/02/2024 fail them all, and so
// does a blank. It only tests; the callers store the text.
bool TEstoqueArquivos::DataDigitadaValida(const QString& Texto) {
  const QString t = Texto.trimmed();
  for (const char* formato : {"dd/MM/yyyy HH:mm:ss", "dd/MM/yyyy HH:mm", "dd/MM/yyyy", "dd/MM/yy"})
    if (QDateTime::fromString(t, QString::fromLatin1(formato)).isValid()) return true;
  return false;
}

// The percentage that Preco stands above Base: 15 over 12 gives (1500 - 1200) / 12 = 25. Base must
// not be zero; the price rules below check for a positive one before calling.
double TEstoqueArquivos::MargemSobre(double Preco, double Base) {
  return ArredondaDuasCasas((Preco * 100 - Base * 100) / Base);
}

// Installs the typing and validation rules on the product's fields. Each field holds one handler
// of each kind, so a second assignment replaces the first instead of adding to it. The length
// check goes on last, around whatever rule is there by then.
void TEstoqueArquivos::ligaCampos() {
  // A column the open query doesn't bring is passed over silently, so the same set of rules serves
  // queries with different columns. The same goes for the validation helper below.
  const auto texto = [this](const char* Campo, TFieldSetTextEvent Evento) {
    if (TField* f = Estoque.FindField(QString::fromLatin1(Campo))) f->OnSetText = std::move(Evento);
  };
  const auto valida = [this](const char* Campo, TFieldNotifyEvent Evento) {
    if (TField* f = Estoque.FindField(QString::fromLatin1(Campo))) f->OnValidate = std::move(Evento);
  };
  const auto maiusculas = [](TField* f, const QString& t) { f->SetAsString(MaiusculoSemAspas(t)); };
  for (const char* c :
       {"empresa", "empresabaixa", "pesavel", "unidade", "estoqueextra1", "estoqueextra2", "estoqueextra3"})
    texto(c, maiusculas);
  // Prices and costs show as money, two decimals ("3,20", not "3,2").
  for (const char* c : {"precocompra", "precocusto", "customedio", "precocustoantigo", "precovenda",
                        "precovendaantigo", "precopromocao", "precorevenda", "precopromocaorevenda"})
    if (TField* f = Estoque.FindField(QString::fromLatin1(c))) f->SetDisplayFormat(QStringLiteral("#,##0.00"));
  // The prices the user types show the same way while they are edited.
  for (const char* c : {"precocompra", "precovenda", "precocusto", "customedio", "precorevenda",
                        "precopromocaorevenda", "precopromocao"})
    if (TField* f = Estoque.FindField(QString::fromLatin1(c))) f->SetEditFormat(QStringLiteral("#,##0.00"));
  // The controls read the row before the open's rules were set: again, formatted.
  if (Estoque.Active()) Estoque.DataEvent(deDataSetChange);
  // The handler assigns nothing, so the typed text is dropped and the field keeps its value.
  // precoDigitado fills these two columns itself, through SetAsFloat.
  for (const char* c : {"precocustoantigo", "precovendaantigo"})
    texto(c, [this](TField*, const QString&) {
      MostraMensagem(sessao_.Apelido() + QStringLiteral(" os campos em cinza não podem ser clterados !!!"), kAtencao,
                     QStringLiteral("OK"), 0, clRed, 0, 0);
    });
  // Nothing is assigned here either: the message is shown and the balance stays as it was.
  texto("SALDO", [this](TField*, const QString&) {
    MostraMensagem(sessao_.Apelido() +
                       QStringLiteral(", não é possível alterar o saldo diretamente no arquivo de Estoque é necessário "
                                      "ir em Movimento de Estoque e fazer as respectivas Entradas e Saídas de "
                                      "Produtos. Para Maiores esclarecimentos verifique o Help na parte de Estoque."),
                   kAtencao, QStringLiteral("OK"), 0, clRed, 0, 0);
  });
  for (const char* c : {"classificacaofiscal", "reducaobase", "natureza", "tributariaconsumidor", "tributaria"})
    texto(c, [](TField* f, const QString& t) { f->GravaTextoDigitado(t); });
  // The text rule above stores the typed tax code; this hook only records in Mudou that the code
  // was touched.
  valida("tributaria", [this](TField*) { Mudou.Tributaria = true; });
  valida("tributariaconsumidor", [this](TField*) { Mudou.TributariaConsumidor = true; });
  // The two settings are read each time a code is typed, not when the rule is installed, so a
  // change in them takes effect without binding the fields again. Both must be on for the code to
  // be locked.
  texto("codigo", [this](TField* f, const QString& t) {
    if (estoquesugerircodigo && estoquenaoalterarcodigo) AlteracaoBloqueada(f, t);
    else EstoqueCODIGOSetText(f, t);
  });
  valida("codigo", [this](TField* f) { EstoqueCODIGOValidate(f); });
  texto("codigofornecedor", [this](TField* f, const QString& t) { EstoqueCODIGOFORNECEDORSetText(f, t); });
  texto("descricao", [this](TField* f, const QString& t) {
    // Emptying a description that has text is ignored and the old one stays.
    if (!f->AsString().isEmpty() && t.isEmpty()) return;
    f->SetAsString(t);
    // With this setting on, each typed description overwrites the detailed one. With it off, the
    // validation below copies the description only while the detailed one is empty, so a detailed
    // text written by hand is kept.
    if (Config.AlterarDetalhada) Estoque.FieldByName(QStringLiteral("DETALHADA"))->SetAsString(t);
  });
  valida("descricao", [this](TField* f) {
    TField* d = Estoque.FieldByName(QStringLiteral("DETALHADA"));
    if (d->AsString().isEmpty()) d->SetAsString(f->AsString());
  });
  texto("ativo", [this](TField* f, const QString& t) { EstoqueATIVOSetText(f, t); });
  // The kind typed in the list's cell is stored as the kind it stands for, as
  // the drop-down stores it: the till and the movements tell a service, a raw
  // material or a product by the kind's exact text. A blank is left to the save.
  texto("tipoproduto", [this](TField* f, const QString& t) {
    if (t.trimmed().isEmpty()) {
      f->SetAsString(QString());
      return;
    }
    const QString tipo = TipoDeProdutoDigitado(t);
    if (tipo.isEmpty()) {
      // The last kind is split off so that the message reads "A, B ou C". takeLast needs a list
      // with at least one entry.
      QStringList tipos = TiposDeProduto();
      const QString ultimo = tipos.takeLast();
      recusa(QStringLiteral(", o tipo de produto [") + t.trimmed() + QStringLiteral("] não existe, escolha entre ") +
             tipos.join(QStringLiteral(", ")) + QStringLiteral(" ou ") + ultimo + QStringLiteral(" !!!"),
             QStringLiteral("CbTipo"));
    }
    f->SetAsString(tipo);
  });
  texto("VALIDADE", [](TField* f, const QString& t) {
    // Text made only of slashes and blanks, such as "  /  /    ", counts as no date and clears the
    // field without a message.
    const QString limpo = QString(t).remove(u'/').trimmed();
    if (limpo.isEmpty()) {
      f->Clear();
      return;
    }
    // A wrong date leaves the field empty rather than with its former value, and the rule simply
    // returns, so the edit goes on.
    if (!DataDigitadaValida(t)) {
      MostraMensagem(QStringLiteral("Data Invalida !!!"), kAtencao, QStringLiteral("OK"), 0, clRed, 0, 0);
      f->Clear();
      return;
    }
    f->SetAsString(t.trimmed());
  });
  for (const char* c : {"promocaoinicio", "promocaofim"})
    texto(c, [this](TField* f, const QString& t) {
      if (!DataDigitadaValida(t)) {
        // The field is cleared before the refusal, because the code after a recusa call is written
        // as if control doesn't come back from it.
        f->Clear();
        recusa(QStringLiteral(", data hora inválida !!!"), QString(), QStringLiteral("OK"));
      }
      f->SetAsString(t.trimmed());
    });
  // A blank code passes at the first test, so emptying the field further down can't fail this same
  // check. A code not found in the table shows the tax page, tells the user, empties the field,
  // moves the focus and then aborts.
  valida("natureza", [this](TField* f) {
    const QString n = f->AsString().trimmed();
    if (n.isEmpty() || !PegaValorSql(QStringLiteral("select codigo from natureza where codigo=") + EntreAspas(n) +
                                         QStringLiteral(" limit 1"),
                                     rede())
                            .isEmpty())
      return;
    mostraPagina(QStringLiteral("PgFiscal"));
    MostraMensagem(sessao_.Apelido() + QStringLiteral(" Natureza da Operação incorreta !!!"), kAtencao,
                   QStringLiteral("OK"), 0, clRed, 0, 0);
    f->SetAsString(QString());
    // The rules can run with no screen attached, hence the test of tela_ before it is used.
    if (tela_) tela_->Foca(QStringLiteral("DbCodigoNatureza"));
    Abort();
  });
  // A printer is turned down only when FuncaoRede is "UNICO". The field is emptied and there is no
  // Abort, so the edit carries on without the printer.
  valida("impressoragourmetrede", [this](TField* f) {
    if (f->AsString().trimmed().isEmpty() || FuncaoRede != u"UNICO") return;
    f->SetAsString(QString());
    MostraMensagem(
        sessao_.Apelido() + QStringLiteral(" não tem sentido definir impressora de rede alternativa nesse micro !!!"),
        kAtencao, QStringLiteral("OK"), 0, clRed, 0, 0);
    if (tela_) tela_->Foca(QStringLiteral("DbImpressoraRede"));
  });
  // A product has a commission percent or a commission amount, not both.
  const auto comissao = [this](const char* Outro) {
    // The returned rule keeps the Outro pointer and outlives this call, so the name passed in must
    // be a string literal or something that lasts as long.
    return [this, Outro](TField* f, const QString& t) {
      if (t.trimmed().isEmpty()) {
        f->Clear();
        return;
      }
      // Read as the shop writes it ("12.50" and "12,50" alike); what is no number is
      // refused naming the field and the value stays.
      LimitesNumero limites;
      limites.Casas = 4;
      const NumeroDigitado n = LeNumeroDigitado(t, limites);
      if (!n.Valido) {
        MostraMensagem(TextoNumeroRecusado(sessao_.Apelido(), f->DisplayLabel(), n), kAtencao, QStringLiteral("OK"), 0,
                       clRed, 0, 0);
        return;
      }
      // Only a positive value empties the other commission: on a product with an amount of 2,00,
      // typing 5 percent clears the amount, while typing 0 leaves it.
      if (n.Valor > 0) Estoque.FieldByName(QString::fromLatin1(Outro))->Clear();
      f->SetAsFloat(n.Valor);
    };
  };
  texto("COMISSAOPRODUTO", comissao("COMISSAOVALORPRODUTO"));
  texto("COMISSAOVALORPRODUTO", comissao("COMISSAOPRODUTO"));
  // Prices.
  const struct {
    // Edit is the control that takes the focus on a refusal, Direito2 a further right the field
    // asks for (nullptr for none), and Flag the member of Mudou to set once the price is stored.
    const char *Campo, *Edit, *Direito2;
    bool Alterados::*Flag;
  } precos[] = {
      {"PRECOCOMPRA", "PrecoCompra", nullptr, &Alterados::Compra},
      {"PRECOCUSTO", "PrecoCusto", "estalterarprecocusto", &Alterados::Custo},
      {"PRECOVENDA", "PrecoVenda", nullptr, &Alterados::Venda},
      {"PRECOPROMOCAO", "PrecoPromocao", nullptr, &Alterados::Promocao},
      {"PRECOPROMOCAOREVENDA", "PrecoPromocaoRevenda", nullptr, &Alterados::PromocaoRevenda},
      {"PRECOREVENDA", "PrecoRevenda", nullptr, &Alterados::Revenda},
      {"CUSTOMEDIO", "CustoMedio", "estalterarcustomedio", &Alterados::CustoMedio},
  };
  // Each rule captures its own copy of p, because the array is local and is gone when the fields
  // use the rules.
  for (const auto& p : precos)
    texto(p.Campo, [this, p](TField* f, const QString& t) { precoDigitado(f, t, p.Edit, p.Direito2, p.Flag); });
  texto("PRECOMINIMO", [this](TField* f, const QString& t) {
    f->GravaTextoDigitado(t);
    Mudou.Minimo = true;
  });
  // precoDigitado lets a negative number through, so the promotion price is turned down here. Zero
  // is accepted.
  valida("PRECOPROMOCAO", [this](TField* f) {
    if (f->AsFloat() < 0)
      recusa(QStringLiteral(" não são permitidos valores negativos !!!"), QStringLiteral("PrecoPromocao"));
  });
  // The margin is taken over the cost, or over the purchase price when there is no cost. Without a
  // positive resale price and at least one of those two, the user isn't asked, which also keeps
  // MargemSobre from dividing by zero.
  valida("PRECOREVENDA", [this](TField* f) {
    const double custo = valorDe(Estoque, "PRECOCUSTO"), compra = valorDe(Estoque, "PRECOCOMPRA");
    if (f->AsFloat() <= 0 || (custo <= 0 && compra <= 0)) return;
    if (MostraMensagem(
            sessao_.Apelido() + QStringLiteral(", deseja que recalcule o valor da margem de lucro da revenda ? "), kAtencao,
            QStringLiteral("?"), 0, clRed, 0, 0) == u"SIM")
      Estoque.FieldByName(QStringLiteral("MARGEMLUCROREVENDA"))
          ->SetAsFloat(MargemSobre(f->AsFloat(), custo > 0 ? custo : compra));
  });
  // The minimum price follows the cost: with 15 percent configured, a cost of 20 gives 3 + 20 = 23
  // and replaces whatever minimum was there. With no percentage configured the minimum is left
  // alone.
  valida("PRECOCUSTO", [this](TField* f) {
    if (PercentualMenorPreco > 0)
      Estoque.FieldByName(QStringLiteral("PRECOMINIMO"))
          ->SetAsFloat(f->AsFloat() * PercentualMenorPreco / 100 + f->AsFloat());
  });
  // The empty cost is filled before the sale price is worked out, since precoDaMargem reads it.
  // For a new product with margin 25 and no IPI term, a purchase price of 8 gives cost 8 and sale
  // price 10. On a stored product the sale price isn't touched here.
  valida("PRECOCOMPRA", [this](TField* f) {
    if (valorDe(Estoque, "PRECOCUSTO") == 0 && f->AsFloat() > 0)
      Estoque.FieldByName(QStringLiteral("PRECOCUSTO"))->SetAsFloat(f->AsFloat());
    if (Estoque.State() == dsInsert && valorDe(Estoque, "MARGEMLUCRO") > 0 && f->AsFloat() > 0)
      Estoque.FieldByName(QStringLiteral("PRECOVENDA"))->SetAsFloat(precoDaMargem());
  });
  texto("MARGEMLUCRO", [this](TField* f, const QString& t) {
    // The margin is stored first because precoDaMargem reads it back from the row. The sale price
    // then follows only while PgComplemento is the page showing; a margin typed elsewhere leaves
    // the price as it is.
    f->GravaTextoDigitado(t);
    if (f->AsFloat() > 0 && valorDe(Estoque, "PRECOCUSTO") > 0 && tela_ && tela_->PaginaAtual() == u"PgComplemento")
      Estoque.FieldByName(QStringLiteral("PRECOVENDA"))->SetAsFloat(precoDaMargem());
  });
  // The resale price is built on the cost alone, with neither the purchase price nor the IPI term:
  // 30 percent over a cost of 10 gives 13.
  texto("MARGEMLUCROREVENDA", [this](TField* f, const QString& t) {
    f->GravaTextoDigitado(t);
    const double custo = valorDe(Estoque, "PRECOCUSTO");
    if (f->AsFloat() > 0 && custo > 0)
      Estoque.FieldByName(QStringLiteral("PRECOREVENDA"))->SetAsFloat((f->AsFloat() / 100 + 1) * custo);
  });
  // Has to remain the last step, as it wraps the rules installed above.
  limitaTextos();
}

void TEstoqueArquivos::EstoquePRECOVENDAValidate(TField* Campo) {
  if (Campo->AsFloat() < 0) {
    MostraMensagem(QStringLiteral("Não são permitidos valores negativos !!!"), kAtencao, QStringLiteral("ERRO"), 0,
                   clRed, 0, 0, controle(QStringLiteral("PrecoVenda")));
    Abort();
  }
}

// Works from the row as it stands, so a caller must store the figure it is changing before asking
// for the price.
double TEstoqueArquivos::precoDaMargem() const {
  return PrecoPelaMargem(valorDe(Estoque, "PRECOCUSTO"), valorDe(Estoque, "PRECOCOMPRA"),
                         valorDe(Estoque, "MARGEMLUCRO"), valorDe(Estoque, "IPI"), Config.LucroIpi);
}

// The steps are ordered so that a refusal leaves the row alone: rights, then reading the number,
// then the margin question and the old price, and at the end the new value and its flag.
void TEstoqueArquivos::precoDigitado(TField* Campo, const QString& Texto, const char* Edit, const char* Direito2,
                                     bool Alterados::*Flag) {
  // The rights are asked while a stored product is being edited, not while one is being inserted.
  // A field with a second right needs both.
  if (Estoque.State() == dsEdit && (!temDireito(QStringLiteral("EstAlterarPreco")) ||
                                    (Direito2 && !temDireito(QString::fromLatin1(Direito2)))))
    recusa(QStringLiteral(" você não tem direito a alterar esse campo !!!"), QString::fromLatin1(Edit),
           QStringLiteral("OK"));
  // The price is read whole, the Brazilian way: another form is refused, naming
  // the field, and nothing changes.
  LimitesNumero limites;
  limites.Casas = 4;
  limites.Maximo = 999999999.9999;
  limites.Negativo = true;  // told by the field's own rule
  // A blank counts as a valid zero for the comparisons below; it is stored as a blank further
  // down.
  const NumeroDigitado lido =
      Texto.trimmed().isEmpty() ? NumeroDigitado{true, 0, QString()} : LeNumeroDigitado(Texto, limites);
  if (!lido.Valido)
    recusa(QStringLiteral(", o campo [") + legendaDoCampo(Campo) + QStringLiteral("] ") + lido.Motivo +
               QStringLiteral(" !!!"),
           QString::fromLatin1(Edit));
  const double novo = lido.Valor;
  // These are the prices before the change, read while the field still holds its old value.
  // Reading them after the store would lose the figure kept as the old price.
  const double venda = valorDe(Estoque, "PRECOVENDA"), custo = valorDe(Estoque, "PRECOCUSTO"),
               compra = valorDe(Estoque, "PRECOCOMPRA");
  const QString campo = Campo->FieldName().toUpper();
  // Each condition below calls this last, so the dialog opens only when the other tests have
  // passed and a margin can be worked out.
  const auto pergunta = [this] {
    return MostraMensagem(sessao_.Apelido() + QStringLiteral(", deseja que recalcule o valor da margem de lucro ? "),
                          kAtencao, QStringLiteral("?"), 0, clRed, 0, 0) == u"SIM";
  };
  TField* margem = Estoque.FieldByName(QStringLiteral("MARGEMLUCRO"));
  if (campo == u"PRECOCOMPRA" || campo == u"PRECOCUSTO") {
    const double atual = campo == u"PRECOCOMPRA" ? compra : custo;
    // The margin is measured again from the current sale price over the new figure: sale price 15
    // and new cost 12 give 25. A first cost, typed where there was none, doesn't raise the
    // question.
    if (novo > 0 && venda > 0 && atual > 0 && pergunta()) margem->SetAsFloat(MargemSobre(venda, novo));
    // Typing zero or a blank, or the same cost again, keeps the old cost already recorded.
    if (campo == u"PRECOCUSTO" && novo != 0 && novo != custo)
      Estoque.FieldByName(QStringLiteral("precocustoantigo"))->SetAsFloat(custo);
  } else if (campo == u"PRECOVENDA") {
    if (novo > 0 && (custo > 0 || compra > 0) && pergunta())
      margem->SetAsFloat(MargemSobre(novo, custo > 0 ? custo : compra));
    // Unlike the cost, the old sale price is recorded on a change to zero or blank too: 15 typed
    // over with a blank leaves 15 here.
    if (novo != venda) Estoque.FieldByName(QStringLiteral("precovendaantigo"))->SetAsFloat(venda);
  }
  // A blank goes in as text so that it isn't turned into a typed 0.
  if (Texto.trimmed().isEmpty()) Campo->SetAsString(Texto);
  else Campo->SetAsFloat(novo);
  Mudou.*Flag = true;
}

void TEstoqueArquivos::EstoqueATIVOSetText(TField* Campo, const QString& Texto) {
  const QString ativo = Texto.toUpper();
  const double saldo = valorDe(Estoque, "SALDO");
  // Only "N" on a product whose balance isn't zero needs approval, and a negative balance counts
  // as well. Other values, in upper case, are stored directly.
  if (ativo != u"N" || saldo == 0) {
    Campo->SetAsString(ativo);
    return;
  }
  if (LiberacaoSupervisor(QStringLiteral("Produto Desativado"), QStringLiteral("Supervisor"), QString(), 1,
                          static_cast<int>(clRed), 0,
                          QStringLiteral("Foi Desativado produto [") + campo("codigo") + QStringLiteral("] saldo = ") +
                              FormatFloat(QStringLiteral("0.##"), saldo))) {
    // The approval is noted before the value is assigned, so that whatever the assignment sets off
    // already finds it.
    desativacaoLiberada_ = true;
    Campo->SetAsString(ativo);
    return;
  }
  // Reached when the supervisor didn't approve: nothing is assigned and the product keeps its
  // former state.
  MostraMensagem(sessao_.Apelido() + QStringLiteral(", só é possível Desativar um Produto com o Saldo Zerado !!!"),
                 kAtencao, QStringLiteral("OK"), 0, clRed, 0, 0);
}

void TEstoqueArquivos::AlteracaoValidateNegada(TField*) {
  recusa(QStringLiteral(", você não pode alterar este campo !!!"), QStringLiteral("DbgEstoque"), QStringLiteral("OK"));
}

// ---- Calculated fields

void TEstoqueArquivos::declaraCalculados() {
  // Kept as text so that it can be blank for a product without a cost, where a number would have
  // to show something.
  Estoque.AddField(QStringLiteral("margemreal"), ftString, 8, fkCalculated);
  Estoque.AddField(QStringLiteral("tributodescricao"), ftString, 70, fkCalculated);
  Estoque.AddField(QStringLiteral("tributodescricaoconsumidor"), ftString, 70, fkCalculated);
  // The same list drives this declaration and EstoqueCalcFields, so a pair added to it is both
  // declared and filled.
  for (const auto& [nome, coluna] : impostosCalculados())
    Estoque.AddField(QString::fromLatin1(nome), ftFloat, 0, fkCalculated)->SetDisplayFormat(QStringLiteral("#,##0.00"));
  Estoque.OnCalcFields = [this](TDataSet* d) { EstoqueCalcFields(d); };
}

// Each pair is a calculated field and the column holding its percentage. The list is built once
// and lives until the program ends, so the reference stays valid for callers.
const std::vector<std::pair<const char*, const char*>>& TEstoqueArquivos::impostosCalculados() {
  static const std::vector<std::pair<const char*, const char*>> lista = {
      {"RsImpuea", "uea"},
      {"RsImpCssl", "cssl"},
      {"RsImpSuframa", "suframa"},
      {"RsImpCreditoEstimulo", "creditoestimulo"},
      {"RsImpFmpes", "fmpes"},
      {"RsImpReducaoBase", "reducaobase"},
      {"RsImpMva", "mva"},
      {"RsImpIcms", "icms"},
      {"RsImpIss", "iss"},
      {"RsImpCofins", "cofins"},
      {"RsImpReducaoIcmsSubst", "reducaoicmssubstituicao"},
      {"RsImpPis", "pis"},
      {"RsImpIpi", "IPI"},
      {"RsImpIrpj", "irpj"},
      {"RsImpFti", "imp_fti"},
      {"RsImpExtra1", "imp_ext01"},
      {"RsImpExtra2", "imp_ext02"},
      {"RsImpExtra3", "imp_ext03"},
      {"RsImpExtra4", "imp_ext04"}};
  return lista;
}

void TEstoqueArquivos::EstoqueCalcFields(TDataSet*) {
  // Each tax amount is the sale price times its percentage, rounded to four places: 200 at 18
  // gives 36. A percentage column the query doesn't bring counts as 0.
  const double venda = valorDe(Estoque, "PRECOVENDA"), custo = valorDe(Estoque, "PRECOCUSTO");
  // The amounts are worked out for every row read, whatever page shows: a row
  // read before the tax page was opened shows them right there, and so does the
  // list's column.
  for (const auto& [nome, coluna] : impostosCalculados())
      Estoque.FieldByName(QString::fromLatin1(nome))
          ->SetAsFloat(ArredondaQuatroCasas(venda * valorDe(Estoque, coluna) / 100));
  // The margin the current prices really give, whatever MARGEMLUCRO holds: price 10 over cost 8
  // shows 25,00. Testing the cost first avoids a division by zero.
  Estoque.FieldByName(QStringLiteral("margemreal"))
      ->SetAsString(custo > 0 ? FormatFloat(QStringLiteral("#,##0.00"), (venda / custo - 1) * 100) : QString());
  const QString empresa = campo("empresa");
  // Looks for the tax code in the product's own company first and then by code alone, so a code
  // registered under another company still shows a description. A company entry with an empty
  // description falls through to the second search too.
  const auto descricao = [&](const QString& Codigo) -> QString {
    if (Codigo.trimmed().isEmpty()) return QString();
    // The field names and the values are joined with ';' in the same order, company and then code;
    // changing one order means changing the other.
    const QString daEmpresa = LocalizaCampo(QStringLiteral("tributo"), rede(), QStringLiteral("empresa;codigo"),
                                            empresa + u';' + Codigo.trimmed(), QStringLiteral("descricao"));
    if (!daEmpresa.isEmpty()) return daEmpresa;
    return LocalizaCampo(QStringLiteral("tributo"), rede(), QStringLiteral("codigo"), Codigo.trimmed(),
                         QStringLiteral("descricao"));
  };
  // Two codes with up to two searches each make as many as four LocalizaCampo calls every time a
  // row is calculated, so further lookups here weigh on long lists.
  Estoque.FieldByName(QStringLiteral("tributodescricao"))->SetAsString(descricao(campo("tributaria")));
  Estoque.FieldByName(QStringLiteral("tributodescricaoconsumidor"))
      ->SetAsString(descricao(campo("tributariaconsumidor")));
}
