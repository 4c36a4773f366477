// The report forms of the lookup-table screen's print panel and print command:
// the letterhead of the union tables and the technical-intervention certificate.
#include <QWidget>

#include "app/ListagemTabelas.h"
#include "app/core/FrmVariaveis.h"
#include "db/KvConnect.h"
#include "platform/KvBancoQuery.h"
#include "reports/ModelosListagemTabelas.h"
#include "reports/gui/ImpIntervencao.h"
#include "reports/gui/PrGen04.h"
#include "reports/gui/PreImpNw.h"
#include "reports/gui/WordPreview.h"
#include "tables/TabListagemDados.h"
#include "tables/gui/Tabelas.h"

// Builds a new form on each call and empties its text control first, so that Texto is all it
// holds.
void ImprimePapelTimbradoTabela(const QString& Texto, QObject* Foco) {
  auto* f = new TPapelTimbrado();
  f->RlTexto->Lines.clear();
  f->RlTexto->Lines << Texto;
  FocoAposRelatorio = qobject_cast<QWidget*>(Foco);
  ExecutaRelatorioFortes(f, f->PrPapelTimbrado.get(), {}, {}, {}, {}, QStringLiteral("N"), true, QStringLiteral("V"),
                         1, QStringLiteral("N"));
}

// Fills a new form in three parts: the issuer's lines from program-wide values, the form's own
// query, and the client and equipment captions from the request.
void ImprimeCertificadoTabela(const tablist::CertificadoIntervencao& c, QObject* Foco) {
  auto* f = new TImpressaoIntervencao();
  // Without Variaveis the picture designed into the form stays.
  if (Variaveis) f->Imagem->Picture = Variaveis->LogoEmpresa.Picture();
  f->QrMensagem->Caption = EnderecoEmpresa1;
  f->QrDados->Caption = EnderecoEmpresa2;
  f->EmpresaVenda->Caption = NomeEmpresa;
  f->QrNumero->Caption = c.Numero;
  // The form's own row, read again by its recno.
  f->Intervencao.SetConnection(&KvDb->Rede);
  f->Intervencao.SQL.SetText(QStringLiteral("select * from intervencao where recno=:r"));
  // The recno is bound as a string parameter, after the SQL text that declares :r is set and
  // before the query opens.
  f->Intervencao.ParamByName(QStringLiteral("r"))->SetAsString(c.Recno);
  f->Intervencao.Open();
  // When no client was found these captions are not touched and keep what the form gave them.
  if (c.ClienteAchado) {
    f->QrRazaoSocial->Caption = c.RazaoSocial;
    f->QrCnpj->Caption = c.Cnpj;
    f->QrEndereco->Caption = c.Endereco;
    f->QrMunicipio->Caption = c.Municipio;
    f->QrInscricaoEstadual->Caption = c.InscricaoEstadual;
  }
  // Handed over in both cases, so the form also learns that no equipment was found; the captions
  // below are filled on success alone.
  f->EquipamentoAchado = c.EquipamentoAchado;
  if (c.EquipamentoAchado) {
    f->QrPlaca->Caption = c.Placa;
    f->QrModelo->Caption = c.Modelo;
    f->QrMarca->Caption = c.Marca;
    f->QrAno->Caption = c.Ano;
    f->QrCor->Caption = c.Cor;
    f->QrChassi->Caption = c.Chassi;
  }
  f->QrMotivo->Lines.clear();
  f->QrMotivo->Lines << c.Motivo;
  // Null when Foco is not a widget; set before the preview runs.
  FocoAposRelatorio = qobject_cast<QWidget*>(Foco);
  ExecutaRelatorioFortes(f, f->PrIntervencao.get(), {}, {}, {}, {}, QStringLiteral("N"), true, QStringLiteral("V"), 1);
}

// Registers the templates, then gives the screen its two printers, letterhead first and
// certificate second, and the three callbacks of the document preview: whether one is open, bring
// it forward, open a new one.
void InstalaFormulariosListagemTabelas() {
  RegistraModelosListagemTabelas();
  tablist::DefineFormulariosListagem({ImprimePapelTimbradoTabela, ImprimeCertificadoTabela});
  // The document pages' preview: one at a time, freed when it closes.
  DefinePreviewDocumentoTabela({[] { return PreviewGenWord != nullptr; },
                                [] {
                                  // Runs for a preview that is already open, so it relies on
                                  // PreviewGenWord not being null.
                                  PreviewGenWord->raise();
                                  PreviewGenWord->activateWindow();
                                },
                                [](QWidget* Dono, QTextDocument* Documento) {
                                  auto* w = new TPreviewGenWord(Dono);
                                  // The document is set before ShowModal, which does not return
                                  // until the window closes.
                                  w->DefineDocumento(Documento);
                                  w->ShowModal();
                                }});
}
