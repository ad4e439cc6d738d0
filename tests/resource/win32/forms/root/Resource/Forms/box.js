//Parser=QXV.QFP.Js
// A box holding a static text, given to the window's main sash.
var b = gui.CreateBox('b');
var s = gui.CreateStatic('s');
s.text = 'Hello, form';
b.AddItem(_.s);
var sash = qui_window.GetMainSash();
sash.SetControl(_.b);
