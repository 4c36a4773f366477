#include "tables/TabDb.h"

#include <QRegularExpression>
#include <optional>
#include <utility>

#include "app/core/FrmVariaveis.h"
#include "app/core/FrmVariaveis_Configuracao.h"
#include "common/SessaoPrograma.h"
#include "common/UntFuncoesGenericas_Direitos.h"
#include "common/core/UntFuncoesGenericas_Consultas.h"
#include "common/core/UntFuncoesGenericas_Data.h"
#include "common/core/UntFuncoesGenericas_Mensagem.h"
#include "common/core/UntFuncoesGenericas_Texto.h"
#include "db/ConflitoAlteracao.h"
#include "db/KvConnect.h"
#include "db/UntFuncoesGenericas_Contador.h"
#include "db/UntFuncoesSql.h"
#include "db/UntFuncoesSql_Lancamento.h"
#include "platform/KvAbort.h"
#include "platform/KvBancoErro.h"
#include "platform/KvSysUtils.h"
#include "tables/TabDbCampos.h"
#include "tables/TabDbRegras.h"
#include "tables/TabListas.h"

namespace {

using kvtextos::kAtencao;

// A failure of the write path that ends the posting (the rows are put back).
struct FalhaGravacao {
  QString Mensagem;
};

// The values of the last posted cost-sharing and kit rows: the next row starts
// from them, for the rest of the run.
struct Ultimos {
  QString RateioSecundario, RateioEmpresa, KitCodigo, KitDescricao, KitEmpresa, KitEmpresaBaixa;
};
Ultimos& ultimos() {
  static Ultimos u;
  return u;
}

QString valorCampo(const TDataSet* Dados, const QString& Campo) {
  const TField* f = Dados->FindField(Campo);
  return f ? f->AsString() : QString();
}

// Whether the table of the shared database has the column (fixed names only).
bool temColuna(TZConnection* Rede, const char* Tabela, const char* Coluna) {
  return PegaValorSql(QStringLiteral("select count(*) from information_schema.columns where table_schema=database() "
                                     "and table_name='%1' and column_name='%2'")
                          .arg(QLatin1String(Tabela), QLatin1String(Coluna)),
                      Rede) != u"0";
}

// The rows a rename of a lookup row kept per company carries, as a condition on
// the referencing table "t": those of the row's company; for a row of no company
// (Empresa empty), those of the companies without a row of their own by the old
// name (Tabela and Coluna are fixed names; the values are bound as :antigo and
// :empresa). EmpresaLinha is the referencing table's column naming the company.
QString renomeDaEmpresa(const char* Tabela, const char* Coluna, const QString& Empresa,
                        const QString& EmpresaLinha = QStringLiteral("empresa")) {
  if (!Empresa.isEmpty()) return QStringLiteral(" and t.%1=:empresa").arg(EmpresaLinha);
  return QStringLiteral(" and not exists (select 1 from %1 r where r.%2=:antigo and coalesce(r.empresa,'')<>'' and "
                        "r.empresa=t.%3)")
      .arg(QLatin1String(Tabela), QLatin1String(Coluna), EmpresaLinha);
}

}  // namespace

QString NomeTabelaSeguro(const QString& Nome) {
  static const QRegularExpression valido(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
  if (!valido.match(Nome).hasMatch()) throw EKvErro(QStringLiteral("Nome de tabela inválido [") + Nome + u']');
  return Nome;
}

TTabela::TTabela(SessaoPrograma Sessao, TelaTabela* Tela)
    : TabGen(Sessao.Rede), AuxGen(Sessao.Rede), AuxPrisec(Sessao.Rede), sessao_(std::move(Sessao)), tela_(Tela) {
  TabGen.SetName(QStringLiteral("TabGen"));
  AuxGen.SetName(QStringLiteral("AuxGen"));
  AuxPrisec.SetName(QStringLiteral("AuxPrisec"));
  AuxPrisec.SQL.SetText(QStringLiteral("select * from prisec order by secundario"));
  ligaEventos(&TabGen);
  AuxGen.BeforeInsert = [this](TDataSet* d) { AuxAntesIncluir(d); };
  AuxGen.AfterInsert = [this](TDataSet* d) { AuxDepoisIncluir(d); };
  AuxGen.BeforePost = [this](TDataSet* d) { AuxAntesGravar(d); };
  AuxGen.BeforeEdit = [this](TDataSet* d) { AuxAntesEditar(d); };
  AuxGen.BeforeDelete = [this](TDataSet* d) {
    AuxConfereExclusao(d);
    AuxAntesExcluir(d);
  };
  AuxGen.AfterDelete = [this](TDataSet* d) { AuxDepoisExcluir(d); };
  AuxPrisec.BeforeInsert = [this](TDataSet* d) { AuxAntesIncluir(d); };
  AuxPrisec.AfterInsert = [this](TDataSet* d) { AuxDepoisIncluir(d); };
  AuxPrisec.BeforeEdit = [this](TDataSet* d) { AuxAntesEditar(d); };
  AuxPrisec.BeforeDelete = [this](TDataSet* d) { AuxConfereExclusao(d); };
  AuxPrisec.BeforePost = [this](TDataSet* d) { AntesGravar(d); };
  AuxPrisec.OnCalcFields = [this](TDataSet* d) { CalcFieldGenerico(d); };
  AuxGen.OnCalcFields = [this](TDataSet* d) { CalcFieldGenerico(d); };
}

TTabela::~TTabela() = default;

void TTabela::ligaEventos(TZQuery* Dados) {
  Dados->BeforeInsert = [this](TDataSet* d) { AntesIncluir(d); };
  Dados->AfterInsert = [this](TDataSet* d) { Inserir(d); };
  Dados->BeforeEdit = [this](TDataSet* d) { AntesEditar(d); };
  Dados->AfterEdit = [this](TDataSet* d) { Alterar(d); };
  Dados->BeforePost = [this](TDataSet* d) { AntesGravar(d); };
  Dados->AfterCancel = [this](TDataSet* d) { Cancel(d); };
  Dados->BeforeDelete = [this](TDataSet* d) { AntesExcluir(d); };
  Dados->AfterDelete = [this](TDataSet*) {
    if (tela_) tela_->RecontaRegistros();
  };
  Dados->BeforeScroll = [this](TDataSet* d) { Scroll(d); };
  Dados->AfterScroll = [this](TDataSet* d) { CarregaDetalhe(d); };
  Dados->OnCalcFields = [this](TDataSet* d) { CalcFieldGenerico(d); };
}

TZQuery* TTabela::Dedicado(const QString& Nome, const QString& Ordem, TZConnection* Conexao, const QString& Tabela) {
  auto& q = dedicados_[Nome];
  if (!q) {
    const QString tabela = Tabela.isEmpty() ? TabelaDoDedicado(Nome) : Tabela;
    q = std::make_unique<TZQuery>(Conexao ? Conexao : sessao_.Rede);
    q->SetName(Nome);
    q->SQL.SetText(QStringLiteral("select * from ") + NomeTabelaSeguro(tabela) +
                   (Ordem.isEmpty() ? QString() : QStringLiteral(" order by ") + Ordem));
    ligaEventos(q.get());
    declaraCampos(q.get(), Nome, tabela, Conexao);
    fontes_[Nome] = std::make_unique<TDataSource>(q.get());
  }
  return q.get();
}

namespace {

TFieldType tipoDoCampo(TipoCampo Tipo) {
  switch (Tipo) {
    case TipoCampo::Texto:
      return ftWideString;
    case TipoCampo::Inteiro:
      return ftInteger;
    case TipoCampo::Decimal:
      return ftFloat;
    case TipoCampo::Data:
      return ftDate;
    case TipoCampo::DataHora:
      return ftDateTime;
    case TipoCampo::Blob:
      return ftWideMemo;
  }
  return ftWideString;
}

// The field type of a column as the server names it (information_schema).
TFieldType tipoDaColuna(const QString& Tipo) {
  if (Tipo.contains(QLatin1String("int"))) return ftInteger;
  if (Tipo == u"decimal" || Tipo == u"float" || Tipo == u"double") return ftFloat;
  if (Tipo == u"date") return ftDate;
  if (Tipo == u"datetime" || Tipo == u"timestamp") return ftDateTime;
  if (Tipo == u"time") return ftTime;
  if (Tipo.contains(QLatin1String("blob")) || Tipo.contains(QLatin1String("binary"))) return ftBlob;
  if (Tipo.contains(QLatin1String("text"))) return ftWideMemo;
  return ftWideString;
}

bool mesmoGrupo(TFieldType a, TFieldType b) {
  if (IsNumericType(a) || IsNumericType(b)) return IsNumericType(a) && IsNumericType(b);
  if (IsDateTimeType(a) || IsDateTimeType(b))
    return IsDateTimeType(a) && IsDateTimeType(b) && (a == ftTime) == (b == ftTime);
  return true;
}

}  // namespace

void TTabela::declaraCampos(TZQuery* Dados, const QString& Nome, const QString& Tabela, TZConnection* Conexao) {
  const std::vector<CampoPersistente>* campos = CamposPersistentes(Nome);
  if (!campos) return;
  // The table's columns as the server has them: a field of a column the table
  // lacks is left out (logged) so the dataset still opens; a field whose kind
  // differs from its column takes the column's.
  QHash<QString, TFieldType> colunas;
  TZConnection* banco = Conexao ? Conexao : sessao_.Rede;
  TZQuery info(banco);
  if (AbreConsulta(&info, banco,
                   QStringLiteral("select lower(column_name),lower(data_type) from information_schema.columns where "
                                  "table_schema=database() and table_name=") +
                       EntreAspas(Tabela)))
    for (info.First(); !info.Eof(); info.Next())
      colunas.insert(info.Fields(0)->AsString(), tipoDaColuna(info.Fields(1)->AsString()));
  if (colunas.isEmpty()) return;
  const QHash<QString, void (TTabela::*)(TField*, const QString&)> handlers = {
      {QStringLiteral("Maiusculas"), &TTabela::Maiusculas},
      {QStringLiteral("FirstUpper"), &TTabela::FirstUpper},
      {QStringLiteral("PriMaiuscula"), &TTabela::PriMaiuscula},
      {QStringLiteral("ReadOnly"), &TTabela::ReadOnly},
      {QStringLiteral("ForcaDecimal"), &TTabela::ForcaDecimal},
      {QStringLiteral("DataValida"), &TTabela::DataValida},
      {QStringLiteral("UseF3"), &TTabela::UseF3},
      {QStringLiteral("ExigePickup"), &TTabela::ExigePickup},
      {QStringLiteral("KitVALORSetText"), &TTabela::KitVALORSetText}};
  const QHash<QString, void (TTabela::*)(TField*)> validadores = {
      {QStringLiteral("ConvenioINDICERELACIONADOValidate"), &TTabela::ConvenioINDICERELACIONADOValidate},
      {QStringLiteral("ConvenioTABELAPROCEDIMENTOValidate"), &TTabela::ConvenioTABELAPROCEDIMENTOValidate},
      {QStringLiteral("Sint60AEMPRESAValidate"), &TTabela::Sint60AEMPRESAValidate},
      {QStringLiteral("KitCODIGOPRODUTOValidate"), &TTabela::KitCODIGOPRODUTOValidate},
      {QStringLiteral("KittipoprecoValidate"), &TTabela::KittipoprecoValidate},
      {QStringLiteral("KitVALORValidate"), &TTabela::KitVALORValidate},
      {QStringLiteral("PetVacinaid_estoqueValidate"), &TTabela::PetVacinaid_estoqueValidate}};
  bool temRecno = false;
  for (const CampoPersistente& c : *campos) {
    const QString nome = QString::fromLatin1(c.Campo);
    const bool calculado = c.Marcas & kCalculado;
    TFieldType tipo = tipoDoCampo(c.Tipo);
    if (!calculado) {
      const auto coluna = colunas.constFind(nome.toLower());
      if (coluna == colunas.constEnd()) {
        GravaLog(QStringLiteral("Campos"), Nome + QStringLiteral(": coluna ") + nome + QStringLiteral(" não existe"));
        continue;
      }
      if (!mesmoGrupo(tipo, *coluna)) tipo = *coluna;
    }
    temRecno = temRecno || nome.compare(QLatin1String("recno"), Qt::CaseInsensitive) == 0;
    TField* f = Dados->AddField(nome, tipo, tipo == ftWideString ? c.Tamanho : 0, calculado ? fkCalculated : fkData);
    if (*c.Rotulo) f->SetDisplayLabel(QString::fromUtf8(c.Rotulo));
    f->SetVisible(!(c.Marcas & kOculto));
    f->SetReadOnly(c.Marcas & kSomenteLeitura);
    f->SetEditMask(QString::fromUtf8(c.Mascara));
    f->SetDisplayFormat(QString::fromUtf8(c.Exibe));
    f->SetEditFormat(QString::fromUtf8(c.Edita));
    if (c.Marcas & kCentralizado) f->SetAlignment(taCenter);
    if (const auto h = handlers.value(QString::fromLatin1(c.AoDigitar)))
      f->OnSetText = [this, h](TField* x, const QString& t) { (this->*h)(x, t); };
    if (const auto v = validadores.value(QString::fromLatin1(c.AoValidar)))
      f->OnValidate = [this, v](TField* x) { (this->*v)(x); };
  }
  // The write path finds its row by recno.
  if (!temRecno && colunas.contains(QStringLiteral("recno")))
    Dados->AddField(QStringLiteral("recno"), ftInteger)->SetVisible(false);
}

TDataSource* TTabela::FonteDedicado(const QString& Nome) {
  Dedicado(Nome);
  return fontes_[Nome].get();
}

QString TTabela::TabelaDe(const TDataSet* Dados) {
  if (const auto* q = dynamic_cast<const TZQuery*>(Dados)) return NomeTabelaSql(q->SQL.Text());
  return QString();
}

void TTabela::status(int Painel, const QString& Texto) {
  if (!tela_) return;
  try {
    tela_->EscreveStatus(Painel, Texto);
  } catch (...) {
  }
}

QWidget* TTabela::grade() const { return tela_ ? tela_->GradePrincipal() : nullptr; }

bool TTabela::liberado(const QString& Botao) const { return !tela_ || tela_->BotaoLiberado(Botao); }

void TTabela::recusa(const QString& Texto, QWidget* Foco, const QString& Tipo) {
  MostraMensagem(Texto, kAtencao, Tipo, 0, clRed, 0, 0, Foco ? Foco : grade());
  Abort();
}

void TTabela::recusaEsvaziando(TField* Campo, const QString& Texto, const QString& Tipo) {
  Campo->Clear();
  if (tela_) tela_->SelecionaColuna(Campo->FieldName());
  recusa(Texto, grade(), Tipo);
}

void TTabela::aviso(const QString& Texto) { MostraMensagem(Texto, kAtencao, QStringLiteral("OK"), 0, clRed, 0, 0); }

// ---- Insert and edit

void TTabela::AntesIncluir(TDataSet*) {
  if (!liberado(QStringLiteral("BtIncluir"))) Abort();
}

void TTabela::AborteInclusao(TDataSet* Dados) {
  if (!Dados->IsEmpty() || !liberado(QStringLiteral("BtIncluir"))) Abort();
}

void TTabela::aplicaPadroes(TDataSet* Dados, const QString& Tabela, const std::vector<PadraoCampo>& Padroes) {
  // The record's date fields take one reading of the server's clock, made on the first.
  std::optional<MomentoServidor> agora;
  const auto momento = [&agora]() -> const MomentoServidor& {
    if (!agora) agora = AgoraServidor();
    return *agora;
  };
  for (const PadraoCampo& p : Padroes) {
    TField* f = Dados->FindField(p.Campo);
    if (!f) continue;
    QString valor;
    switch (p.Tipo) {
      case ValorPadrao::Literal:
        valor = p.Literal;
        break;
      case ValorPadrao::ProximoNumero: {
        // Drawn from the register's counter: two workstations never take one.
        const QString t = p.TabelaNumero.isEmpty() ? Tabela : p.TabelaNumero;
        valor = QString::number(ProximoCodigo(sessao_.Rede, t, p.Campo));
        break;
      }
      case ValorPadrao::NumeroFigura: {
        const qsizetype figuras = p.Literal == u"GrupoBase" ? FigurasGrupo : FigurasAlimentos;
        valor = QString::number(TabelaComRegistro(Tabela) ? figuras : ProximoCodigo(sessao_.Rede, Tabela, p.Campo));
        break;
      }
      case ValorPadrao::Apelido:
        valor = sessao_.Apelido();
        break;
      case ValorPadrao::Vendedor:
        valor = IdVendedorLogado;
        break;
      case ValorPadrao::Data:
        valor = momento().DataTexto;
        break;
      case ValorPadrao::DataHora:
        valor = momento().DataHoraTexto;
        break;
    }
    // A column closed to typing (an account's id) still takes its default: the
    // closing is the user's, not the program's.
    PoeCampoDoPrograma(f, valor);
  }
}

void TTabela::Inserir(TDataSet* Dados) {
  mantida_.clear();
  if (Dados == &TabGen) {
    const QString tabela = TabelaDe(Dados);
    LimparVar(tabela);
    aplicaPadroes(Dados, tabela, PadroesDaTabela(tabela));
  } else {
    const QString nome = Dados->Name();
    aplicaPadroes(Dados, TabelaDoDedicado(nome), PadroesDedicado(nome));
    auto poe = [Dados](const char* Campo, const QString& Valor) {
      if (TField* f = Dados->FindField(QString::fromLatin1(Campo))) f->SetAsString(Valor);
    };
    const Ultimos& u = ultimos();
    if (nome == u"Rateio") {
      // The next share of the same account: what is left of 100 %.
      const double resto =
          100 - SomaCampo(QStringLiteral("rateio"), QStringLiteral("percentual"),
                          QStringLiteral("secundario=") + EntreAspas(u.RateioSecundario), QStringLiteral("rede"));
      const bool cabe = resto > 0;
      poe("secundario", cabe ? u.RateioSecundario : QString());
      poe("empresarateio", cabe ? u.RateioEmpresa : QString());
      poe("percentual", cabe ? QString::number(resto) : QStringLiteral("100"));
    } else if (nome == u"SindicatoDstPrg") {
      // A programme belongs to the DSST the list shows it under.
      poe("dsst", valorCampo(Dedicado(QStringLiteral("SindicatoDsst")), QStringLiteral("recno")));
    } else if (nome == u"Kit") {
      poe("kitcodigo", u.KitCodigo);
      poe("descricao", u.KitDescricao);
      poe("empresa", u.KitEmpresa);
      // The first price kind the grid offers (its list starts with a blank).
      for (const ListaColuna& l : ListasDaGrade(nome, QString(), ContextoListas::DaSessao(sessao_)))
        if (l.Coluna == u"tipopreco" && l.Itens.size() > 1) poe("tipopreco", l.Itens[1]);
    }
  }
  status(3, QString());
  status(0, QStringLiteral("Inclusão"));
}

void TTabela::AntesEditar(TDataSet* Dados) {
  if (!liberado(QStringLiteral("BtEditar"))) {
    if (tela_) tela_->CancelaEdicao();
    recusa(sessao_.Apelido() + QStringLiteral(" você não tem direito a alterar este arquivo, operação abortada !!!"));
  }
  if (Dados == &TabGen && TabelaDe(Dados) == u"kitprocesso" && valorCampo(Dados, QStringLiteral("empresa")).isEmpty())
    recusa(sessao_.Apelido() + QStringLiteral(" defina primeiro a empresa !!!"));
}

void TTabela::Alterar(TDataSet* Dados) {
  status(3, QString());
  status(0, QStringLiteral("Alteração"));
  if (const QString campo = CampoMantidoDedicado(Dados->Name()); Dados != &TabGen && !campo.isEmpty())
    mantida_ = valorCampo(Dados, campo);
  if (Dados != &TabGen || Dados->State() != dsEdit) return;
  const QString tabela = TabelaDe(Dados);
  const QString campo = CampoDaVaga(tabela);
  if (!campo.isEmpty()) vagas_[tabela] = valorCampo(Dados, campo);
}

void TTabela::Cancel(TDataSet*) {
  mantida_.clear();
  status(0, QString());
  status(3, QString());
}

void TTabela::LimparVar(const QString& Tabela) { vagas_.remove(Tabela); }

void TTabela::AuxAntesIncluir(TDataSet* Dados) {
  if (!liberado(QStringLiteral("BtIncluirAux"))) Abort();
  // A kit's raw material is drawn from a company: the row the list stands on
  // must name it before the next one is added (an empty list has none to name).
  if (Dados == &AuxGen && AuxGen.Active() && !AuxGen.IsEmpty() && TabelaDe(&AuxGen) == u"kitprima" &&
      valorCampo(&AuxGen, QStringLiteral("empresabaixa")).trimmed().isEmpty())
    recusa(sessao_.Apelido() + QStringLiteral(" empresa não pode ficar em branco !!!"),
           tela_ ? tela_->GradeDetalhe() : nullptr);
}

void TTabela::AuxAntesEditar(TDataSet*) {
  if (!liberado(QStringLiteral("BtAlterarAux")))
    recusa(sessao_.Apelido() + QStringLiteral(" você não tem direito a alterar este arquivo, operação abortada !!!"),
           tela_ ? tela_->GradeDetalhe() : nullptr);
}

void TTabela::AuxConfereExclusao(TDataSet*) {
  if (!liberado(QStringLiteral("BtExcluirAux"))) Abort();
}

void TTabela::AuxDepoisIncluir(TDataSet* Dados) {
  auto poe = [Dados](const char* Campo, const QString& Valor) {
    if (TField* f = Dados->FindField(QString::fromLatin1(Campo))) f->SetAsString(Valor);
  };
  if (Dados == &AuxPrisec) {
    // An account of the result centre shown in the main grid.
    const auto centro = dedicados_.find(QStringLiteral("ccustop"));
    if (centro == dedicados_.end() || !centro->second->Active()) return;
    poe("principal", valorCampo(centro->second.get(), QStringLiteral("descricao")));
    poe("id_centroresultado", valorCampo(centro->second.get(), QStringLiteral("id_centroresultado")));
    return;
  }
  auto principal = [this](const char* Campo) { return valorCampo(&TabGen, QString::fromLatin1(Campo)); };
  const QString tabela = TabelaDe(Dados);
  if (tabela == u"pesquisaperdet") {
    poe("id_pergunta", principal("recno"));
  } else if (tabela == u"estoquepreco") {
    poe("TabelaCodigo", principal("TabelaCodigo"));
    poe("Empresa", principal("Empresa"));
  } else if (tabela == u"kitprima" || tabela == u"kitprocesso") {
    poe("Empresa", principal("Empresa"));
    poe("codigoProduto", principal("codigoProduto"));
    if (tabela == u"kitprocesso") {
      poe("qtde", QStringLiteral("1"));
    } else {
      const QString baixa = ultimos().KitEmpresaBaixa;
      poe("EmpresaBaixa", baixa.isEmpty() ? principal("Empresa") : baixa);
    }
  }
}

// ---- Post

void TTabela::AntesGravar(TDataSet* Dados) {
  auto* q = dynamic_cast<TZQuery*>(Dados);
  if (!q) return;
  if (q == &TabGen) {
    const QString tabela = TabelaDe(q);
    regrasAntesGravar(q, tabela, false, nullptr);
    // The SPED screens keep two records in one table (E520 and E530, 1200 and
    // 1210), each listing its own: a row stored there is of that record, or it
    // would be listed on neither screen.
    if (const QString registro = RegistroSpedDaConsulta(q->SQL.Text()); !registro.isEmpty())
      if (TField* f = q->FindField(QStringLiteral("registro"))) PoeCampoDoPrograma(f, registro);
    grava(q, tabela, true);
  } else if (q == &AuxPrisec) {
    // An account of a result centre: a row of prisec, written like a detail row.
    const auto centro = dedicados_.find(QStringLiteral("ccustop"));
    regrasAntesGravar(q, q->Name(), true, centro == dedicados_.end() ? nullptr : centro->second.get());
    grava(q, TabelaDe(q), false);
  } else if (q->Name() == u"SindicatoDstPrg") {
    // A programme of a DSST: a row of its detail grid under the DSST's row.
    regrasAntesGravar(q, q->Name(), true, Dedicado(QStringLiteral("SindicatoDsst")));
    grava(q, TabelaDoDedicado(q->Name()), false);
  } else {
    regrasAntesGravar(q, q->Name(), false, nullptr);
    grava(q, TabelaDoDedicado(q->Name()), false);
  }
}

void TTabela::AuxAntesGravar(TDataSet* Dados) {
  auto* q = dynamic_cast<TZQuery*>(Dados);
  if (!q) return;
  regrasAntesGravar(q, TabelaDe(q), true, &TabGen);
  grava(q, TabelaDe(q), false);
}

void TTabela::regrasAntesGravar(TDataSet* Dados, const QString& Nome, bool Detalhe, TDataSet* Principal) {
  TelaTabela* tela = tela_;
  auto seleciona = [tela, Detalhe](const QString& Campo) {
    if (!tela) return;
    if (Detalhe) tela->SelecionaColunaDetalhe(Campo);
    else tela->SelecionaColuna(Campo);
  };
  auto foco = [tela, Detalhe](FocoRecusa Foco) -> QWidget* {
    if (!tela) return nullptr;
    switch (Foco) {
      case FocoRecusa::GradePrincipal:
        return tela->GradePrincipal();
      case FocoRecusa::GradeDetalhe:
        return tela->GradeDetalhe();
      case FocoRecusa::MemoDetalhe:
        return tela->MemoDetalhe();
      case FocoRecusa::GradeDaLinha:
        break;
    }
    return Detalhe ? tela->GradeDetalhe() : tela->GradePrincipal();
  };
  chavesLivres_.clear();
  referencias_.clear();
  PostagemTabela p(sessao_, Dados, Nome, Detalhe, Principal, foco, seleciona, Dono);
  p.EmpresasVisiveis = EmpresasVisiveis;
  RegrasAntesGravar(p);
  chavesLivres_ = p.ChavesLivres;
  referencias_ = p.Referencias;
}

void TTabela::grava(TZQuery* Dados, const QString& Tabela, bool Generico) {
  const bool inserindo = Dados->State() == dsInsert;
  const QString tabela = NomeTabelaSeguro(Tabela);
  QString recno;
  kitTabela_.clear();
  try {
    ExecutaLancamento([&] {
      chaveGravada_.clear();
      empresaGravada_.reset();
      // The rows the record names, read again under lock before the row is
      // written: one another workstation deleted or renamed since the rules found
      // it refuses it. Taken first, as a rename or delete takes the named row
      // (product, result centre) before the rows naming it: the other order
      // deadlocks with it.
      const QString sumida = ReferenciaSumidaNoLancamento(Dados->Connection(), referencias_);
      if (!sumida.isEmpty())
        throw EDatabaseError(QStringLiteral("[") + sumida +
                             QStringLiteral("] foi excluído ou alterado em outra estação: nada foi gravado !!!"));
      if (inserindo) {
        recno = MontaInsertSql(Dados, tabela, Dados->Connection());
        if (recno.isEmpty() || recno == u"0") throw FalhaGravacao{QString()};
      } else {
        recno = valorCampo(Dados, QStringLiteral("recno"));
        // A counter typed over the one read is written only while it still holds
        // that value: a number drawn since by another workstation is not handed
        // out again. The row stays in edit, nothing of it lost; the counter as
        // stored is read again by cancelling and refreshing.
        const QString movido = ContadorMovidoNoLancamento(
            Dados->Connection(), QString(), tabela, QStringLiteral("recno=:kvrecno"),
            {{QStringLiteral("kvrecno"), recno.toLongLong()}}, contadoresDigitados(Dados, tabela), nullptr,
            QStringLiteral("cancele, atualize a tabela e digite novamente"));
        if (!movido.isEmpty()) throw EDatabaseError(movido);
        chaveGravada_ = chaveGravada(Dados, tabela, recno);
        empresaGravada_ = chaveGravada_.isEmpty() ? std::nullopt : empresaGravada(Dados, tabela, recno);
        RegistraAlteracao(sessao_.Apelido(), Dados, tabela, recno, Dados->Connection()).Exige();
      }
      // The keys the rules found free, read again under lock once the row is
      // written: a row another workstation stored with one since refuses this one.
      const QString tomada = ChaveTomadaNoLancamento(Dados->Connection(), chavesLivres_, tabela, recno.toLongLong());
      if (!tomada.isEmpty())
        throw EDatabaseError(QStringLiteral("[") + tomada +
                             QStringLiteral("] foi gravado em outro registro em outra estação, impossível duplicar: "
                                            "nada foi gravado !!!"));
      Gravado(Dados);
    });
  } catch (const FalhaGravacao& f) {
    MostraAlerta(QString());
    recusa(sessao_.Apelido() + QStringLiteral(", não foi possível gravar o registro !!!") + f.Mensagem, grade(),
           QStringLiteral("ERRO"));
  } catch (const EDatabaseError& e) {
    MostraAlerta(QString());
    recusa(sessao_.Apelido() + QStringLiteral(", não foi possível gravar o registro !!!\r\n") + e.Message(), grade(),
           QStringLiteral("ERRO"));
  }
  recarrega(Dados, recno);
  if (Dados == &AuxGen) acompanhaKit();
  Abort();
}

ColunasAlteradas TTabela::contadoresDigitados(TZQuery* Dados, const QString& Tabela) {
  ColunasAlteradas r;
  for (const QString& c : ContadoresDaTabela(Tabela))
    if (TField* f = Dados->FindField(c); f && !MesmoValorColuna(f->Value(), f->OldValue()))
      r.append({f->FieldName(), f->OldValue(), f->Value()});
  return r;
}

void TTabela::recarrega(TZQuery* Dados, const QString& Recno) {
  // The detail list of a stored main row is read again.
  if (Dados == &TabGen && AuxGen.Active() && AuxGen.State() == dsBrowse) {
    AuxGen.Close();
    AbreConsulta(&AuxGen, AuxGen.Connection(), AuxGen.SQL.Text());
  }
  if (tela_) tela_->DesligaGrade();
  const TDataSetEvents eventos = Dados->Events();
  Dados->ClearEvents();
  // The row is stored: leaving the insert or edit state stores nothing again.
  Dados->Cancel();
  Dados->Close();
  // The reloaded rows show their calculated values at once.
  Dados->OnCalcFields = eventos.OnCalcFields;
  AbreConsulta(Dados, Dados->Connection(), Dados->SQL.Text());
  if (Dados == &TabGen) LigaValidadores();
  if (!Recno.isEmpty()) Dados->Locate(QStringLiteral("recno"), Recno, loCaseInsensitive);
  Dados->SetEvents(eventos);
  if (tela_) tela_->ReligaGrade();
  if (tela_) tela_->RecontaRegistros();
  status(0, QStringLiteral("Gravado"));
  status(3, QString());
}

std::optional<QString> TTabela::empresaGravada(TZQuery* Dados, const QString& Tabela, const QString& Recno) const {
  if (!Dados->FindField(QStringLiteral("empresa"))) return std::nullopt;
  TZQuery q(Dados->Connection());
  if (!AbreConsultaParametros(&q, Dados->Connection(),
                              QStringLiteral("select empresa from ") + Tabela + QStringLiteral(" where recno=:r for update"),
                              {{QStringLiteral("r"), Recno.toLongLong()}}) ||
      q.IsEmpty())
    return std::nullopt;
  return q.Fields(0)->AsString();
}

QString TTabela::empresaDaCascata(TDataSet* Dados) const {
  return (empresaGravada_ ? *empresaGravada_ : valorCampo(Dados, QStringLiteral("empresa"))).trimmed();
}

QString TTabela::chaveGravada(TZQuery* Dados, const QString& Tabela, const QString& Recno) const {
  const bool geral = Dados == &TabGen;
  const QString campo = geral ? CampoDaVaga(TabelaDe(Dados)) : CampoMantidoDedicado(Dados->Name());
  if (campo.isEmpty()) return {};
  const QString lida = geral ? vagas_.value(TabelaDe(Dados)) : mantida_;
  if (lida.isEmpty()) return {};
  return ChaveGravadaParaCascata(Dados->Connection(), Tabela, campo, QStringLiteral("recno"), Recno,
                                 lida, valorCampo(Dados, campo));
}

// ---- After post

void TTabela::Gravado(TDataSet* Dados) {
  if (Dados == &AuxGen) {
    regrasKit(TabelaDe(Dados));
  } else if (Dados == &TabGen) {
    const QString tabela = TabelaDe(Dados);
    renomeia(tabela);
    // A new pump price is not offered to the pump: the program has no link to a
    // pump concentrator, and asking would say a price was sent that never is.
    LimparVar(tabela);
  } else {
    const QString nome = Dados->Name();
    Ultimos& u = ultimos();
    if (nome == u"Rateio") {
      u.RateioSecundario = valorCampo(Dados, QStringLiteral("secundario"));
      u.RateioEmpresa = valorCampo(Dados, QStringLiteral("empresarateio"));
    } else if (nome == u"Kit") {
      u.KitCodigo = valorCampo(Dados, QStringLiteral("kitcodigo"));
      u.KitDescricao = valorCampo(Dados, QStringLiteral("descricao"));
      u.KitEmpresa = valorCampo(Dados, QStringLiteral("empresa"));
    }
    // A result centre or health plan renamed: every table that names it follows.
    const QString campo = CampoMantidoDedicado(nome);
    const QString novo = valorCampo(Dados, campo);
    if (!campo.isEmpty() && !chaveGravada_.isEmpty() && chaveGravada_ != novo) {
      // A result centre is kept per company, as its accounts are.
      if (nome == u"ccustop")
        executaPassosDaEmpresa(PassosDedicado(nome), Dados, "ccustop", "descricao", "id_CentroResultado",
                               chaveGravada_, novo);
      else
        executaPassos(PassosDedicado(nome), chaveGravada_, novo);
    }
  }
  MostraAlerta(QString());
}

void TTabela::Deletado() { mantida_.clear(); }

// The kit is the current TabGen row; its items are the rows of AuxGen.
void TTabela::regrasKit(const QString& Tabela) {
  kitTabela_.clear();
  if (Tabela != u"kitprima" && Tabela != u"kitprocesso") return;
  kitTabela_ = Tabela;
  kitRecno_ = valorCampo(&TabGen, QStringLiteral("recno"));
  if (Tabela == u"kitprima") {
    ultimos().KitEmpresaBaixa = valorCampo(&AuxGen, QStringLiteral("EmpresaBaixa"));
    // An item without a raw material is dropped.
    ExecutaSql(QStringLiteral("delete from kitprima where codigo='' or codigo is null"), sessao_.Rede);
    // The kit's row is locked before its items are summed, and the sum is a
    // locking read: it counts an item another workstation stored since this
    // posting began, which the posting's first reading of the table does not
    // see, and a save of the same kit elsewhere waits for this one.
    // The row the kit's group showed may be gone: a new kit's header, which
    // names no raw material, goes with its first item, and a deleted item may
    // be the row the group stood on. The kit is then its first row still
    // there, which bears its cost and which the list goes back to.
    const ParametrosSql kit{{QStringLiteral("empresa"), valorCampo(&TabGen, QStringLiteral("empresa"))},
                            {QStringLiteral("produto"), valorCampo(&TabGen, QStringLiteral("codigoproduto"))}};
    TZQuery q(sessao_.Rede);
    AbreConsultaParametros(&q, sessao_.Rede,
                           QStringLiteral("select recno from kitprima where empresa=:empresa and "
                                          "codigoproduto=:produto order by recno for update"),
                           kit);
    if (q.Active() && !q.IsEmpty() &&
        !q.Locate(QStringLiteral("recno"), kitRecno_, loCaseInsensitive)) {
      q.First();
      kitRecno_ = q.Fields(0)->AsString();
    }
    AbreConsultaParametros(&q, sessao_.Rede,
                           QStringLiteral("select coalesce(sum(precocusto),0) from kitprima where empresa=:empresa and "
                                          "codigoproduto=:produto for update"),
                           kit);
    const double custo = q.Fields(0)->AsFloat();
    // Where the kit keeps no cost of its own, the screen computes it from the items.
    if (temColuna(sessao_.Rede, "kitprima", "custo"))
      ExecutaSqlLancamento(QStringLiteral("update kitprima set custo=:custo where recno=:kit"),
                           {{QStringLiteral("custo"), custo}, {QStringLiteral("kit"), kitRecno_}}, sessao_.Rede);
  } else if (temColuna(sessao_.Rede, "kitprocesso", "codigo")) {
    ExecutaSql(QStringLiteral("delete from kitprocesso where codigo='' or codigo is null or qtde is null"),
               sessao_.Rede);
  }
}

void TTabela::acompanhaKit() {
  const QString tabela = std::exchange(kitTabela_, QString());
  if (tabela == u"kitprima") {
    const QString empresa = valorCampo(&TabGen, QStringLiteral("empresa"));
    const QString produto = valorCampo(&TabGen, QStringLiteral("codigoproduto"));
    recarrega(&TabGen, kitRecno_);
    // The group may show the kit on another of its rows: the list stays on the
    // kit, whose product the next item takes.
    if (TabGen.Active() && !TabGen.IsEmpty() &&
        (valorCampo(&TabGen, QStringLiteral("empresa")) != empresa ||
         valorCampo(&TabGen, QStringLiteral("codigoproduto")) != produto))
      TabGen.Locate(QStringLiteral("empresa;codigoproduto"), QVariantList{empresa, produto}, {});
  } else if (tabela == u"kitprocesso" && TabGen.Active()) {
    // The process kit's total follows its items; the user saves the kit row.
    const QString condicao =
        QStringLiteral("codigoproduto=") + EntreAspas(valorCampo(&TabGen, QStringLiteral("codigoproduto"))) +
        QStringLiteral(" and empresa=") + EntreAspas(valorCampo(&TabGen, QStringLiteral("empresa")));
    try {
      if (TabGen.State() == dsBrowse) TabGen.Edit();
    } catch (const EAbort&) {
      return;
    }
    if (TField* f = TabGen.FindField(QStringLiteral("custototal")))
      f->SetAsString(NumeroSql(
          SomaCampo(QStringLiteral("kitprocesso"), QStringLiteral("custo*qtde"), condicao, QStringLiteral("rede"))));
  }
}

void TTabela::executaPassos(const std::vector<PassoRenomeia>& Passos, const QString& Antigo, const QString& Novo) {
  for (const PassoRenomeia& p : Passos) {
    if (!p.Progresso.isEmpty()) MostraAlerta(p.Progresso);
    for (const AtualizacaoRenomeia& a : p.Atualizacoes) ExecutaSql(SqlRenomeia(a, Antigo, Novo), sessao_.Rede);
    if (p.OcultaDepois) MostraAlerta(QString());
  }
}

void TTabela::executaPassosDaEmpresa(const std::vector<PassoRenomeia>& Passos, TDataSet* Dados, const char* Tabela,
                                     const char* Coluna, const char* ColunaId, const QString& Antigo,
                                     const QString& Novo) {
  const QString empresa = empresaDaCascata(Dados);
  const qint64 id = InteiroDoTexto(valorCampo(Dados, QLatin1String(ColunaId))).value_or(0);
  ParametrosSql p = {{QStringLiteral("novo"), Novo}, {QStringLiteral("antigo"), Antigo}};
  if (!empresa.isEmpty()) p.append({QStringLiteral("empresa"), empresa});
  ParametrosSql doId = {{QStringLiteral("novo"), Novo}, {QStringLiteral("antigo"), Antigo}};
  if (id > 0) doId.append({QStringLiteral("id"), id});
  for (const PassoRenomeia& passo : Passos) {
    if (!passo.Progresso.isEmpty()) MostraAlerta(passo.Progresso);
    for (const AtualizacaoRenomeia& a : passo.Atualizacoes) {
      const QString sql = QStringLiteral("update %1 t set t.%2=:novo where t.%3=:antigo")
                              .arg(a.Tabela, a.Coluna, a.ColunaTeste.isEmpty() ? a.Coluna : a.ColunaTeste);
      // A pairing names its centre and its account by their numbers too (one
      // not yet numbered follows by the name).
      if (a.Tabela == u"prisec")
        ExecutaSqlLancamento(sql + (id > 0 ? QStringLiteral(" and (t.%1=:id or t.%1 is null)").arg(QLatin1String(ColunaId))
                                           : QString()),
                             doId, sessao_.Rede);
      else if (a.Tabela == u"rateio" && a.Coluna.compare(u"secundario", Qt::CaseInsensitive) == 0)
        // An apportionment rule is its entries' company's (empresarateio); a
        // rule of no company apportions the entries of every company by that
        // name, and follows once no row keeps the old name (else it still
        // serves the entries of the rows that keep it).
        ExecutaSqlLancamento(sql + QStringLiteral(" and (coalesce(t.empresarateio,'')<>''") +
                                 renomeDaEmpresa(Tabela, Coluna, empresa, QStringLiteral("empresarateio")) +
                                 QStringLiteral(" or coalesce(t.empresarateio,'')='' and not exists (select 1 from %1 r "
                                                "where r.%2=:antigo))")
                                     .arg(QLatin1String(Tabela), QLatin1String(Coluna)),
                             p, sessao_.Rede);
      else
        // The shares go to the company of the rule (empresa).
        ExecutaSqlLancamento(sql + renomeDaEmpresa(Tabela, Coluna, empresa), p, sessao_.Rede);
    }
    if (passo.OcultaDepois) MostraAlerta(QString());
  }
}

void TTabela::renomeia(const QString& Tabela) {
  const QString campo = CampoDaVaga(Tabela);
  if (campo.isEmpty()) return;
  const QString antigo = chaveGravada_;
  const QString novo = valorCampo(&TabGen, campo);
  if (antigo.isEmpty() || antigo == novo) return;
  if (Tabela == u"bomba") {
    // The nozzle is named by its company's dispenses, their tank lines, its
    // closings and its calibration checks; a nozzle of the same name in another
    // company stays.
    MostraAlerta(QStringLiteral("Alterando Bico no Movimento. Aguarde um Instante !!!"));
    const ParametrosSql p = {{QStringLiteral("novo"), novo},
                             {QStringLiteral("empresa"), empresaDaCascata(&TabGen)},
                             {QStringLiteral("antigo"), antigo}};
    for (const char* t : {"moviment", "movdet", "encerra", "afere"})
      ExecutaSqlLancamento(QStringLiteral("update ") + QLatin1String(t) +
                               QStringLiteral(" set Bomba=:novo where Empresa=:empresa and Bomba=:antigo"),
                           p, sessao_.Rede);
    MostraAlerta(QString());
    return;
  }
  if (Tabela == u"formapag") {
    // A form is kept per company: the rows of a company's form follow in that
    // company; those of the form of no company, in the companies without a form
    // of their own by the old name. A customer follows once no form keeps it.
    const QString empresa = empresaDaCascata(&TabGen);
    const ParametrosSql p = {{QStringLiteral("novo"), novo}, {QStringLiteral("antigo"), antigo}};
    ParametrosSql daEmpresa = p;
    if (!empresa.isEmpty()) daEmpresa.append({QStringLiteral("empresa"), empresa});
    const QString deQuem = renomeDaEmpresa("formapag", "descricao", empresa);
    const struct {
      const char* Progresso;
      const char* Tabela;
    } passos[] = {{"Alterando Forma de Pagamento em Lançamento de Contas [ 1 / 4 ]", "recpag"},
                  {"Alterando Forma de Pagamento em Histórico de Lançamento de Contas [ 2 / 4 ]", "hstconta"}};
    for (const auto& passo : passos) {
      MostraAlerta(QString::fromUtf8(passo.Progresso));
      ExecutaSqlLancamento(QStringLiteral("update ") + QLatin1String(passo.Tabela) +
                               QStringLiteral(" t set t.FormaPagamento=:novo where t.FormaPagamento=:antigo") + deQuem,
                           daEmpresa, sessao_.Rede);
    }
    MostraAlerta(QStringLiteral("Alterando Forma de Pagamento em Clientes [ 3 / 4 ]"));
    ExecutaSqlLancamento(QStringLiteral("update cliente set FormaPagamento=:novo where FormaPagamento=:antigo and not "
                                        "exists (select 1 from formapag f where f.descricao=:antigo)"),
                         p, sessao_.Rede);
    MostraAlerta(QString());
    return;
  }
  if (Tabela == u"tributo") {
    // A tax code is kept per company too, and a product reads its own
    // company's code first: the products of the code's company follow, in each
    // column that names a code (the sale's, the consumer's and the Simples
    // Nacional one); those of a code of no company, in the companies without a
    // code of their own by the old name.
    const QString empresa = empresaDaCascata(&TabGen);
    ParametrosSql p = {{QStringLiteral("novo"), novo}, {QStringLiteral("antigo"), antigo}};
    if (!empresa.isEmpty()) p.append({QStringLiteral("empresa"), empresa});
    const QString deQuem = renomeDaEmpresa("tributo", "codigo", empresa);
    for (const PassoRenomeia& passo : RegraRenomeiaDe(Tabela)->Passos)
      for (const AtualizacaoRenomeia& a : passo.Atualizacoes)
        ExecutaSqlLancamento(QStringLiteral("update %1 t set t.%2=:novo where t.%3=:antigo")
                                     .arg(a.Tabela, a.Coluna, a.ColunaTeste.isEmpty() ? a.Coluna : a.ColunaTeste) +
                                 deQuem,
                             p, sessao_.Rede);
    return;
  }
  const RegraRenomeia* regra = RegraRenomeiaDe(Tabela);
  if (!regra) return;
  if (Tabela == u"ccustos" || Tabela == u"conta") {
    // A chart account and a bank account are kept per company too: the
    // entries of the row's company follow, a row of no company takes those of
    // the companies without one of their own by the old name.
    if (Tabela == u"ccustos")
      executaPassosDaEmpresa(regra->Passos, &TabGen, "ccustos", "descricao", "id_PlanoConta", antigo, novo);
    else
      executaPassosDaEmpresa(regra->Passos, &TabGen, "conta", "ClienteConta", "id_ContaCorrente", antigo, novo);
    return;
  }
  executaPassos(regra->Passos, antigo, novo);
  // The customers' contracts, where the shop keeps them.
  if (Tabela == u"tipocli" &&
      PegaValorSql(QStringLiteral("select count(*) from information_schema.tables where table_schema=database() "
                                  "and table_name='clicont'"),
                   sessao_.Rede) != u"0")
    ExecutaSql(SqlRenomeia({QStringLiteral("clicont"), QStringLiteral("status"), {}}, antigo, novo), sessao_.Rede);
}

// ---- Delete

void TTabela::AuxAntesExcluir(TDataSet* Dados) {
  auto* q = dynamic_cast<TZQuery*>(Dados);
  if (!q) return;
  const QString tabela = NomeTabelaSeguro(TabelaDe(q));
  kitTabela_.clear();
  try {
    ExecutaLancamento([&] {
      ExecutaSql(QStringLiteral("delete from ") + tabela + QStringLiteral(" where recno=") +
                     EntreAspas(valorCampo(q, QStringLiteral("recno"))),
                 sessao_.Rede);
      chaveGravada_.clear();
      Gravado(q);
    });
  } catch (const EDatabaseError& e) {
    kitTabela_.clear();
    MostraAlerta(QString());
    recusa(sessao_.Apelido() + QStringLiteral(", não foi possível excluir o registro !!!\r\n") + e.Message(),
           tela_ ? tela_->GradeDetalhe() : nullptr, QStringLiteral("ERRO"));
  }
}

void TTabela::AuxDepoisExcluir(TDataSet*) { acompanhaKit(); }

// The place of the first payable, receivable or commission (kinds 1 to 6) whose
// column names the value; empty when none does. A row of another kind found
// first hides none of them.
QString TTabela::lugarEmContas(const QString& Coluna, const QString& Valor) const {
  if (LocalizaCampo(QStringLiteral("recpag"), sessao_.Rede, Coluna, Valor, QStringLiteral("recno,tipo"),
                    QStringLiteral("trim(tipo) in ('1','2','3','4','5','6') order by recno"))
          .isEmpty())
    return {};
  return LugarDoTipoRecpag(ResultadoLocaliza[2]);
}

void TTabela::confereLinhaAExcluir(TZQuery* Dados, const QString& Tabela, bool Trava) {
  const QString recno = valorCampo(Dados, QStringLiteral("recno"));
  if (recno.isEmpty()) return;
  // The row is read where the list read it (the tax-burden table lives in the
  // workstation's database).
  TZConnection* banco = Dados->Connection() ? Dados->Connection() : sessao_.Rede;
  TZQuery g(banco);
  AbreConsultaParametros(&g, banco,
                         QStringLiteral("select * from ") + NomeTabelaSeguro(Tabela) + QStringLiteral(" where recno=:r") +
                             (Trava ? QStringLiteral(" for update") : QString()),
                         {{QStringLiteral("r"), recno}});
  if (g.Active() && g.IsEmpty())
    recusa(sessao_.Apelido() + QStringLiteral(", o registro já foi excluído em outra estação !!!"));
  if (!g.Active()) return;
  for (const QString& coluna : ColunasLidasNaExclusao(Tabela)) {
    const TField* f = Dados->FindField(coluna);
    if (!f || f->FieldKind() != fkData) continue;
    const TField* gravado = g.FindField(coluna);
    if (gravado && gravado->AsString() != f->AsString())
      recusa(sessao_.Apelido() + QStringLiteral(", o registro foi alterado em outra estação desde que foi lido (") +
             f->FieldName() + QStringLiteral(": ") + gravado->AsString() +
             QStringLiteral("): nada foi excluído, confira-o e tente de novo !!!"));
  }
}

void TTabela::AntesExcluir(TDataSet* Dados) {
  if (!liberado(QStringLiteral("BtExcluir"))) Abort();
  auto* q = dynamic_cast<TZQuery*>(Dados);
  if (!q) return;
  // The delete removes the row as stored and drops what was typed in it since
  // (a row left in edit, a kit's total the screen recomputed): the checks and
  // the rules look at the row as read, not at a value typed and never saved.
  if (q->State() == dsEdit) q->Cancel();
  QStringList extras;
  if (q == &TabGen) {
    confereLinhaAExcluir(q, TabelaDe(q));
    regrasExclusao(TabelaDe(q), extras);
  } else if (q->Name() == u"ccustop") {
    confereLinhaAExcluir(q, QStringLiteral("ccustop"));
    regrasExclusaoCentro(q);
    if (const QString recno = valorCampo(q, QStringLiteral("recno")); !recno.isEmpty())
      extras << QStringLiteral("delete from ccustop where recno=") + EntreAspas(recno);
  } else {
    extras << QStringLiteral("delete from ") + NomeTabelaSeguro(TabelaDoDedicado(q->Name())) + QStringLiteral(" where recno=") +
                  EntreAspas(valorCampo(q, QStringLiteral("recno")));
  }
  if (extras.isEmpty()) return;
  // A DSST's programmes are shown and followed only under it: they go with it,
  // deleted after its row (a programme another workstation is storing under it
  // holds that row until stored, and is then deleted with the rest).
  const QString dsst = q->Name() == u"SindicatoDsst" ? valorCampo(q, QStringLiteral("recno")) : QString();
  try {
    ExecutaLancamento([&] {
      // The row read again under lock in the delete's own posting: a rename
      // another workstation stored since the rules looked for its uses refuses
      // the delete, and one it starts now waits for the delete.
      if (q == &TabGen) {
        confereLinhaAExcluir(q, TabelaDe(q), true);
        // A use another workstation stored since the rules looked (a
        // receivable in the payment form, a product in the group) is read
        // with a locking read, and the rules refuse the delete with their own
        // message; one it stores now waits for the delete.
        if (usadoSobTrava(q, TabelaDe(q))) {
          QStringList outros;
          regrasExclusao(TabelaDe(q), outros);
        }
      } else if (q->Name() == u"ccustop") {
        // The result centre as the chart of accounts' rows: the same reads
        // under lock, its uses in the plan and in the accounts refusing with
        // the centre's own message.
        confereLinhaAExcluir(q, QStringLiteral("ccustop"), true);
        if (usadoSobTrava(q, QStringLiteral("ccustop"))) regrasExclusaoCentro(q);
      }
      for (const QString& sql : extras) ExecutaSql(sql, sessao_.Rede);
      if (!dsst.isEmpty())
        ExecutaSqlLancamento(QStringLiteral("delete from sindicatodsstprg where dsst=:dsst"),
                             {{QStringLiteral("dsst"), dsst.toLongLong()}}, sessao_.Rede);
    });
  } catch (const EDatabaseError& e) {
    recusa(sessao_.Apelido() + QStringLiteral(", não foi possível excluir o registro !!!\r\n") + e.Message(), grade(),
           QStringLiteral("ERRO"));
  }
}

void TTabela::regrasExclusaoCentro(TZQuery* Dados) {
  const QString descricao = valorCampo(Dados, QStringLiteral("descricao"));
  QString lugar;
  if (!LocalizaCampo(QStringLiteral("prisec"), sessao_.Rede, QStringLiteral("Principal"), descricao,
                     QStringLiteral("recno"))
           .isEmpty())
    lugar = QStringLiteral("Centro de Resultado x Plano de Contas");
  if (const QString emContas = lugarEmContas(QStringLiteral("CustoPrincipal"), descricao); !emContas.isEmpty())
    lugar = emContas;
  if (!lugar.isEmpty() && !descricao.isEmpty()) {
    aviso(QStringLiteral("Impossível Excluir. Registro Usado em ") + lugar + QStringLiteral(" !!!"));
    Abort();
  }
}

bool TTabela::usadoSobTrava(TZQuery* Dados, const QString& Tabela) const {
  struct Uso {
    QString tabela, coluna, valor, condicao;
  };
  QList<Uso> usos;
  for (const UsoExclusao& u : UsosDaTabela(Tabela)) {
    const QString valor = valorCampo(Dados, u.CampoLinha);
    if (u.SoNaoVazio && valor.isEmpty()) continue;
    usos << Uso{u.Tabela, u.ColunaChave, valor, {}};
  }
  const QString descricao = valorCampo(Dados, QStringLiteral("descricao"));
  if (!descricao.isEmpty()) {
    if (Tabela == u"formapag")
      usos << Uso{QStringLiteral("recpag"), QStringLiteral("formapagamento"), descricao,
                  QStringLiteral(" and trim(tipo) in ('1','2','3','4','5','6')")};
    if (Tabela == u"ccustos")
      usos << Uso{QStringLiteral("prisec"), QStringLiteral("secundario"), descricao, {}}
           << Uso{QStringLiteral("recpag"), QStringLiteral("CustoSecundario"), descricao, {}};
    if (Tabela == u"ccustop")
      usos << Uso{QStringLiteral("prisec"), QStringLiteral("Principal"), descricao, {}}
           << Uso{QStringLiteral("recpag"), QStringLiteral("CustoPrincipal"), descricao,
                  QStringLiteral(" and trim(tipo) in ('1','2','3','4','5','6')")};
  }
  if (Tabela == u"pesquisaper")
    if (const QString recno = valorCampo(Dados, QStringLiteral("recno")); !recno.isEmpty())
      usos << Uso{QStringLiteral("pesquisaperdet"), QStringLiteral("id_pergunta"), recno, {}};
  // A unit reaches the documents' lines through the products and their related
  // units: those are read under lock, the documents' and history tables (whole
  // scans of the largest tables) only by the rules.
  if (Tabela == u"unidade")
    for (const UsoUnidade& u : UsosDaUnidade())
      if (u.Tabela == u"unidade" || u.Tabela == u"estoque" || u.Tabela == u"estoqueunidade")
        usos << Uso{u.Tabela, QStringLiteral("Unidade"), descricao, {}};
  for (const Uso& u : usos) {
    // A table or column this database lacks holds no use (as the rules' own reads find none).
    TZQuery existe(sessao_.Rede);
    AbreConsultaParametros(&existe, sessao_.Rede,
                           QStringLiteral("select 1 from information_schema.columns where table_schema=database() and "
                                          "lower(table_name)=lower(:t) and lower(column_name)=lower(:c) limit 1"),
                           {{QStringLiteral("t"), u.tabela}, {QStringLiteral("c"), u.coluna}});
    if (!existe.Active() || existe.IsEmpty()) continue;
    TZQuery q(sessao_.Rede);
    AbreConsultaParametros(&q, sessao_.Rede,
                           QStringLiteral("select 1 from ") + NomeTabelaSeguro(u.tabela.toLower()) +
                               QStringLiteral(" where ") + u.coluna +
                               (u.valor.contains(u'%') ? QStringLiteral(" like :v") : QStringLiteral("=:v")) +
                               u.condicao + QStringLiteral(" limit 1 lock in share mode"),
                           {{QStringLiteral("v"), u.valor}});
    if (q.Active() && !q.IsEmpty()) return true;
  }
  return false;
}

void TTabela::regrasExclusao(const QString& Tabela, QStringList& Extras) {
  const QString apelido = sessao_.Apelido();
  const QString recno = valorCampo(&TabGen, QStringLiteral("recno"));
  if (Tabela == u"pesquisaper") {
    // The questions shown, and those stored since by another workstation.
    if ((AuxGen.Active() && !AuxGen.IsEmpty()) ||
        (!recno.isEmpty() && !LocalizaCampo(QStringLiteral("pesquisaperdet"), sessao_.Rede,
                                            QStringLiteral("id_pergunta"), recno, QStringLiteral("recno"))
                                  .isEmpty()))
      recusa(apelido + QStringLiteral(" antes de excluir uma pesquisa é necessário excluir as perguntas primeiro !!!"),
             grade(), QStringLiteral("ERRO"));
    if (!recno.isEmpty()) Extras << QStringLiteral("delete from pesquisaper where recno=") + EntreAspas(recno);
  }
  if (Tabela == u"kitprima" && AuxGen.Active() && !AuxGen.IsEmpty())
    recusa(apelido + QStringLiteral(" exclua primeiro todos os itens associados !!!"),
           tela_ ? tela_->GradeDetalhe() : nullptr);
  if (Tabela == u"indica") {
    if (tela_) tela_->SelecionaColuna(QStringLiteral("ativo"));
    recusa(apelido + QStringLiteral(" esse tipo de registro não pode  ser excluído. Se não vai usar mais o indicador "
                                    "Inative ele preenchendo o campo (Ativo = N) !!!"));
  }
  if (Tabela == u"formapag") {
    const QString descricao = valorCampo(&TabGen, QStringLiteral("Descricao"));
    if (const QString lugar = descricao.isEmpty() ? QString() : lugarEmContas(QStringLiteral("formapagamento"), descricao);
        !lugar.isEmpty())
      recusa(apelido + QStringLiteral(", impossível excluir. Registro usado em ") + lugar + QStringLiteral(" !!!"));
    Extras << QStringLiteral("delete from formapag where recno=") + EntreAspas(recno);
  }
  if (Tabela == u"ccustos") {
    const QString descricao = valorCampo(&TabGen, QStringLiteral("descricao"));
    QString lugar;
    if (!LocalizaCampo(QStringLiteral("prisec"), sessao_.Rede, QStringLiteral("secundario"), descricao,
                       QStringLiteral("recno"))
             .isEmpty())
      lugar = QStringLiteral("Centro de Resultado x Plano de Contas");
    if (lugar.isEmpty() && !LocalizaCampo(QStringLiteral("recpag"), sessao_.Rede, QStringLiteral("CustoSecundario"),
                                          descricao, QStringLiteral("recno,tipo"))
                                .isEmpty()) {
      const QString tipo = ResultadoLocaliza[2];
      lugar = LugarDoTipoRecpag(tipo, true);
      if (lugar.isEmpty()) lugar = tipo;
    }
    if (!lugar.isEmpty() && !descricao.isEmpty())
      recusa(apelido + QStringLiteral(", impossível excluir. Registro usado em ") + lugar + QStringLiteral(" !!!"));
    Extras << QStringLiteral("delete from ccustos where recno=") + EntreAspas(recno);
  }
  for (const UsoExclusao& u : UsosDaTabela(Tabela)) {
    const QString valor = valorCampo(&TabGen, u.CampoLinha);
    if (u.SoNaoVazio && valor.isEmpty()) continue;
    if (LocalizaCampoExtra(u.Tabela.toLower(), sessao_.Rede, u.ColunaChave, valor, QStringLiteral("recno")).isEmpty())
      continue;
    if (!u.CampoSelecionado.isEmpty() && tela_) tela_->SelecionaColuna(u.CampoSelecionado);
    recusa((u.ComApelido ? apelido : QString()) + u.Mensagem);
  }
  // A row whose uses were looked for is deleted in the posting that reads them
  // again under lock.
  if ((!UsosDaTabela(Tabela).empty() || Tabela == u"unidade") && !recno.isEmpty())
    Extras << QStringLiteral("delete from ") + NomeTabelaSeguro(Tabela) + QStringLiteral(" where recno=") +
                  EntreAspas(recno);
  if (Tabela == u"correio")
    GravaLog(QStringLiteral("Exclusão"),
             QStringLiteral("Exclusão de Controle de Correpondência cliente=") +
                 valorCampo(&TabGen, QStringLiteral("Fantasia")) + QStringLiteral("\r\nobjeto=") +
                 valorCampo(&TabGen, QStringLiteral("Objeto")) + QStringLiteral("\r\ndocumento=") +
                 valorCampo(&TabGen, QStringLiteral("Documento")) + QStringLiteral("\r\n"));
  if (Tabela == u"unidade") {
    const QString unidade = valorCampo(&TabGen, QStringLiteral("descricao"));
    for (const UsoUnidade& u : UsosDaUnidade()) {
      TZQuery q(sessao_.Rede);
      if (!AbreTabelaSql(&q, sessao_.Rede, u.Tabela.toLower(), QStringLiteral("Unidade"), unidade,
                         u.Colunas.join(u',')))
        continue;
      QStringList partes;
      if (u.Tabela == u"estoqueunidade") {
        const QString id = q.Fields(0)->AsString();
        LocalizaCampo(QStringLiteral("estoque"), sessao_.Rede, QStringLiteral("recno"), id,
                      QStringLiteral("empresa,codigo"));
        partes << ResultadoLocaliza[1] << ResultadoLocaliza[2];
        recusa(u.Mensagem + partes.join(u' ') + QStringLiteral("] !!!"));
      }
      for (const QString& c : u.Colunas) partes << q.FieldByName(c)->AsString();
      recusa(u.Mensagem + partes.join(QStringLiteral("  ")) + QStringLiteral("] !!!"));
    }
  }
}

// ---- Field-entry handlers

namespace {
const QString kApostrofo = QStringLiteral(", não é permitido utilização de Apóstrofo !!!");
const QString kSoNumeros = QStringLiteral(", só é permitido utilização de números !!!");
}  // namespace

void TTabela::Maiusculas(TField* Campo, const QString& Texto) {
  if (Texto.contains(u'\'')) {
    aviso(sessao_.Apelido() + kApostrofo);
    Campo->Clear();
    Abort();
  }
  Campo->SetAsString(MaiusculoSemAspas(Texto));
}

void TTabela::FirstUpper(TField* Campo, const QString& Texto) {
  if (Texto.contains(u'\'')) {
    aviso(sessao_.Apelido() + kApostrofo);
    Campo->Clear();
    return;
  }
  Campo->SetAsString(PrimeiraMaiuscula(Texto).trimmed());
}

void TTabela::PriMaiuscula(TField* Campo, const QString& Texto) { Campo->SetAsString(PrimeiraMaiuscula(Texto)); }

void TTabela::SemApostrofo(TField* Campo, const QString& Texto) {
  if (Texto.contains(u'\'')) {
    aviso(sessao_.Apelido() + kApostrofo);
    Campo->Clear();
    Abort();
  }
  Campo->GravaTextoDigitado(Texto);
}

void TTabela::BrancoNao(TField* Campo, const QString& Texto) {
  if (!Texto.isEmpty()) Campo->GravaTextoDigitado(Texto);
  else aviso(Campo->DisplayLabel() + QStringLiteral(" não pode ficar em branco !!!"));
}

void TTabela::ReadOnly(TField*, const QString&) {
  MostraMensagem(sessao_.Apelido() + QStringLiteral(" os campos em cinza não podem ser alterados !!!"), kAtencao,
                 QStringLiteral("OK"), 0, clYellow, 0, 0);
}

void TTabela::Numerico(TField* Campo, const QString& Texto) {
  const auto n = TextoNumericoCampo(Texto);
  if (!n) {
    aviso(sessao_.Apelido() + kSoNumeros);
    Campo->Clear();
    Abort();
  }
  Campo->SetAsString(*n);
}

void TTabela::BombanomeSetText(TField* Campo, const QString& Texto) {
  const auto n = TextoBombaNome(Texto);
  if (!n) {
    Campo->Clear();
    recusa(sessao_.Apelido() + kSoNumeros);
  }
  Campo->SetAsString(*n);
}

void TTabela::ForcaDecimal(TField* Campo, const QString& Texto) {
  NumeroDigitado recusa;
  const std::optional<QString> t = TextoForcaDecimal(Texto, &recusa);
  if (!t) {
    aviso(TextoNumeroRecusado(sessao_.Apelido(), Campo->DisplayLabel(), recusa));
    return;
  }
  if (t->isEmpty()) Campo->Clear();
  else Campo->SetAsString(*t);
}

void TTabela::DataValida(TField* Campo, const QString& Texto) {
  // Only the mask left wholly empty clears the date: a day typed with its first
  // place blank (" 5/03/2026") is that day, and a date typed in part is told.
  // An unmasked empty text is told as no date, as it always was.
  if (!Texto.isEmpty() && DataNaoDigitada(Texto)) {
    Campo->Clear();
    return;
  }
  // A blank left inside the day or the month ("5 /03/2026", "05/3 /2026") makes
  // no date, where the lenient reading took it for the 5th or March.
  TDateTime d;
  if (!BrancoDentroDoNumeroDaData(Texto) && TryStrToDate(Texto, d)) {
    Campo->SetAsString(Texto);
    return;
  }
  const QDate digitada = DataDigitadaDiaMesAno(Texto);
  if (!digitada.isValid()) {
    aviso(sessao_.Apelido() + QStringLiteral(", data invalida !!!"));
    Campo->Clear();
    return;
  }
  Campo->SetAsString(digitada.toString(QStringLiteral("dd/MM/yyyy")));
}

void TTabela::DataHoraValida(TField* Campo, const QString& Texto) {
  // Only the mask left wholly empty clears the value: a date and time whose day
  // and month were left blank is refused, never cleared without a word.
  if (Texto.startsWith(QLatin1String("  ")) && DataNaoDigitada(Texto)) {
    Campo->Clear();
    return;
  }
  TDateTime d;
  if (BrancoDentroDoNumeroDaData(Texto) || !TryStrToDateTime(Texto, d))
    recusa(QStringLiteral("Data Hora Invalida Invalida !!!"));
  Campo->SetAsString(Texto);
}

void TTabela::UseF3(TField*, const QString&) {
  recusa(sessao_.Apelido() + QStringLiteral(", este campo só pode ser alterado por F3 !!!"));
}

void TTabela::ExigePickup(TField* Campo, const QString& Texto) {
  if (Texto.isEmpty()) {
    Campo->Clear();
    return;
  }
  // The column keeps the item the text stands for, never the text as typed: a
  // reader of the column (the NFC-e's payment type) compares it with the items.
  // The list of the field's own column: a cell left by a click on another column
  // hands its text over when that column is already the grid's current one.
  const std::optional<QString> opcao = OpcaoDaLista(Texto, tela_ ? tela_->ListaDaColuna(Campo) : QStringList());
  if (!opcao) {
    MostraAlerta(QString());
    recusa(sessao_.Apelido() + QStringLiteral(" [") + Texto +
           QStringLiteral("] está incorreto, esse campo só pode ser alterado clicando e escolhendo entre as opções "
                          "disponíveis !!!"));
  }
  Campo->SetAsString(*opcao);
}

void TTabela::KitVALORSetText(TField* Campo, const QString& Texto) {
  if (Texto.isEmpty()) {
    Campo->Clear();
    return;
  }
  const NumeroDigitado n = LeNumeroDigitado(Texto);
  if (!n.Valido) {
    aviso(TextoNumeroRecusado(sessao_.Apelido(), Campo->DisplayLabel(), n));
    return;
  }
  Campo->SetAsFloat(n.Valor);
}

// ---- Validators

void TTabela::TribPisCofinsValorValidate(TField* Campo) {
  if (Campo->AsString().isEmpty()) return;
  // A value and a rate of the same tax exclude each other; either one ends the exemption.
  static const QHash<QString, QString> gemeo = {{"valorpis", "aliquotapis"},
                                                {"aliquotapis", "valorpis"},
                                                {"valorcofins", "aliquotacofins"},
                                                {"aliquotacofins", "valorcofins"}};
  if (TField* isento = TabGen.FindField(QStringLiteral("Isento"))) isento->SetAsString(QStringLiteral("N"));
  if (TField* outro = TabGen.FindField(gemeo.value(Campo->FieldName().toLower()))) outro->Clear();
}

void TTabela::TribPisCofinsisentoValidate(TField* Campo) {
  if (Campo->AsString() != u"S") return;
  for (const char* c : {"Aliquotapis", "valorpis", "aliquotacofins", "valorcofins"})
    if (TField* f = TabGen.FindField(QString::fromLatin1(c))) f->Clear();
}

void TTabela::contaativaChange(TField* Campo) {
  const QString recno = valorCampo(&TabGen, QStringLiteral("Recno"));
  if (sessao_.TemDireito(QStringLiteral("cpralterardesativarconta")) || recno.isEmpty()) return;
  const QString guardado = LocalizaCampo(QStringLiteral("conta"), sessao_.Rede, QStringLiteral("recno"), recno,
                                         Campo->FieldName().toLower());
  if (guardado != Campo->AsString())
    recusa(sessao_.Apelido() + QStringLiteral(" você não tem direito a alterar esse campo !!!"));
}

void TTabela::KitPrimaCODIGOPRODUTOValidate(TField* Campo) {
  const QString codigo = Campo->AsString();
  if (codigo.isEmpty()) return;
  const QString tabela = TabelaDe(&TabGen);
  if (LocalizaCampo(tabela, sessao_.Rede, QStringLiteral("codigoproduto;empresa"),
                    codigo + u';' + valorCampo(&TabGen, QStringLiteral("empresa")), QStringLiteral("recno"))
          .isEmpty())
    return;
  recusaEsvaziando(Campo,
                   sessao_.Apelido() + QStringLiteral(", já existe um kit pra esse código de produto verifique !!!"),
                   QStringLiteral("ERRO"));
}

void TTabela::LigaValidadores() {
  const QString tabela = TabelaDe(&TabGen);
  auto liga = [this](const char* Campo, TFieldNotifyEvent TField::*Evento, void (TTabela::*h)(TField*)) {
    if (TField* f = TabGen.FindField(QString::fromLatin1(Campo))) f->*Evento = [this, h](TField* x) { (this->*h)(x); };
  };
  if (tabela == u"tribpiscofins") {
    for (const char* c : {"valorpis", "aliquotapis", "valorcofins", "aliquotacofins"})
      liga(c, &TField::OnValidate, &TTabela::TribPisCofinsValorValidate);
    liga("Isento", &TField::OnValidate, &TTabela::TribPisCofinsisentoValidate);
  } else if (tabela == u"conta") {
    liga("Ativa", &TField::OnChange, &TTabela::contaativaChange);
    liga("AtivaVendas", &TField::OnChange, &TTabela::contaativaChange);
  } else if (tabela == u"kitprima" || tabela == u"kitprocesso") {
    liga("CodigoProduto", &TField::OnValidate, &TTabela::KitPrimaCODIGOPRODUTOValidate);
  }
}

// ---- Validators of the dedicated datasets

void TTabela::ConvenioINDICERELACIONADOValidate(TField* Campo) {
  const QString indice = Campo->AsString();
  if (indice.isEmpty() || !LocalizaCampoExtra(QStringLiteral("convenious"), sessao_.Rede, QStringLiteral("planosaude"),
                                              indice, QStringLiteral("recno"))
                               .isEmpty())
    return;
  recusaEsvaziando(Campo, sessao_.Apelido() + QStringLiteral(", Índice [ ") + indice +
                              QStringLiteral(" ] não existe Verifique !!!"));
}

void TTabela::ConvenioTABELAPROCEDIMENTOValidate(TField* Campo) {
  const QString tabela = Campo->AsString();
  if (tabela.isEmpty() || !LocalizaCampo(QStringLiteral("procede"), sessao_.Rede, QStringLiteral("planosaude"), tabela,
                                         QStringLiteral("recno"))
                               .isEmpty())
    return;
  recusaEsvaziando(
      Campo, sessao_.Apelido() + QStringLiteral(", convênio não tem tabela de procedimento associada Verifique !!!"));
}

void TTabela::Sint60AEMPRESAValidate(TField* Campo) {
  const QString empresa = Campo->AsString();
  if (empresa.isEmpty() || LocalizaCampo(QStringLiteral("empresa"), sessao_.Rede, QStringLiteral("descricao"), empresa,
                                         QStringLiteral("recno,serial,NumeroSequencial"))
                               .isEmpty())
    return;
  TDataSet* d = Campo->DataSet();
  const QString serial = ResultadoLocaliza[2], sequencial = ResultadoLocaliza[3];
  if (TField* f = d->FindField(QStringLiteral("numeroserie"))) f->SetAsString(serial);
  if (TField* f = d->FindField(QStringLiteral("numerosequencial"))) f->SetAsString(sequencial);
}

void TTabela::KitCODIGOPRODUTOValidate(TField* Campo) {
  if (Campo->AsString().isEmpty()) return;
  const TField* empresa = Campo->DataSet()->FindField(QStringLiteral("empresa"));
  if (!empresa || !empresa->Visible() || !empresa->AsString().isEmpty()) return;
  // A kit's product belongs to its company: the company comes first.
  if (tela_) tela_->SelecionaColuna(empresa->FieldName());
  recusa(sessao_.Apelido() + QStringLiteral(", defina primeiro qual a empresa !!!"), grade(), QStringLiteral("ERRO"));
}

// A kit is priced either by a price kind of its product or by its own value:
// choosing one empties the other.
void TTabela::KittipoprecoValidate(TField* Campo) {
  if (Campo->AsString().isEmpty()) return;
  TDataSet* d = Campo->DataSet();
  if (d->State() == dsBrowse) d->Edit();
  if (TField* f = d->FindField(QStringLiteral("valor"))) f->Clear();
}

void TTabela::KitVALORValidate(TField* Campo) {
  if (Campo->IsNull() || Campo->AsFloat() <= 0) return;
  TDataSet* d = Campo->DataSet();
  if (d->State() == dsBrowse) d->Edit();
  if (TField* f = d->FindField(QStringLiteral("tipopreco"))) f->Clear();
}

void TTabela::PetVacinaid_estoqueValidate(TField* Campo) {
  const QString id = Campo->AsString();
  const QString descricao = id.isEmpty() ? QString()
                                         : LocalizaCampo(QStringLiteral("estoque"), sessao_.Rede,
                                                         QStringLiteral("recno"), id, QStringLiteral("descricao"));
  TField* f = Campo->DataSet()->FindField(QStringLiteral("descricao"));
  if (!f) return;
  // The description is closed to typing: it only follows the product picked.
  PoeCampoDoPrograma(f, descricao);
}
